#pragma once

#include <QString>

class QMainWindow;

namespace bv::platform {
class Registry;
}

// Where the toolbars of the main window stand (side, order, rows, shown or hidden), kept per
// user under the "Toolbars" sub-key. The toolbars are known by their object names.
namespace bv {

// Stores the positions and flushes the registry; false when it could not be written.
bool SaveToolbarPositions(platform::Registry &registry, const QString &userName, const QMainWindow &window);

// Puts the toolbars where they were stored; false, changing nothing, when no positions are
// stored or they cannot be read.
bool LoadToolbarPositions(const platform::Registry &registry, const QString &userName, QMainWindow &window);

} // namespace bv
