#pragma once

#include "kit/scroll_mirror.h"

#include <Qt>

class QAbstractScrollArea;

namespace kit {

// The units of a host's bar in the given direction: the pixels of a memo's line or of a rich-text
// host's vertical step, and the host's client extent in that direction.
THostUnits HostUnits(TScrollHostKind kind, const QAbstractScrollArea &host, Qt::Orientation orientation);

} // namespace kit
