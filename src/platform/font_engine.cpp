#include "platform/font_engine.h"

#include <vector>

namespace bv::platform {

void FontEngine::CumulativeExtents(QStringView text, int *extents) const
{
    std::vector<qreal> positions(static_cast<size_t>(text.size()));
    PenPositions(text, positions.data(), {});
    for (qsizetype i = 0; i < text.size(); ++i)
        extents[i] = qRound(positions[static_cast<size_t>(i)]);
}

} // namespace bv::platform
