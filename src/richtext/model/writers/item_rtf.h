#pragma once

#include <QByteArray>

class QIODevice;

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
struct TDVRTFTables;

// The RTF an item writes for itself (pictures, bullets, hot spots, breaks, tabs, controls). Items of other
// kinds write nothing.
void WriteItemOwnRTF(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData &document, const QByteArray &path,
                     const TDVRTFTables &tables, int level);

} // namespace dv
