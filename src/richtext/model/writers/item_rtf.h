#pragma once

#include <QByteArray>

class QIODevice;

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
struct TDVRTFTables;

// The RTF an item writes for itself (pictures, bullets, hot spots, breaks, tabs, controls, and the classes
// that override TCustomDVItemInfo::SaveRTF). True when the item ended its paragraph itself.
bool WriteItemOwnRTF(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData &document, const QByteArray &path,
                     TDVRTFTables &tables, int level);

} // namespace dv
