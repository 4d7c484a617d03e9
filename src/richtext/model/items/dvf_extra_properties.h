#pragma once

#include <QByteArray>

class QIODevice;

namespace dv {

// Numbers of the extra property lines ("name=value") that non-text items write after their native-format
// data. 0 means "none" in both tables.
enum TDVExtraItemProperty : int {
    dvepUnknown = 0,
    dvepVShift = 1,
    dvepVShiftAbs = 2,
    dvepWidth = 3,
    dvepHeight = 4,
    dvepTransparent = 5,
    dvepTransparentMode = 6,
    dvepTransparentColor = 7,
    dvepMinHeightOnPage = 8,
    dvepSpacing = 9,
    dvepResizable = 10,
    dvepDeleteProtect = 11,
    dvepNoHTMLImageSize = 12,
    dvepAnimationInterval = 13,
    dvepVisible = 14,
    // A control's share of the available width (1 to 100), which a copy through the format must keep.
    dvepPercentWidth = 15,
};
constexpr int DVExtraItemPropertyLast = dvepPercentWidth;

enum TDVExtraItemStrProperty : int {
    dvespUnknown = 0,
    dvespHint = 1,
    dvespAlt = 2,
    dvespImageFileName = 3,
};
constexpr int DVExtraItemStrPropertyLast = dvespImageFileName;

// The property name of a number ("vshift", "hint"); empty for 0 or an unknown number.
QByteArray IntPropertyName(int number);
QByteArray StrPropertyName(int number);

// The number of a property name (exact, case-sensitive); 0 when unknown.
int FindIntPropertyName(const QByteArray &name);
int FindStrPropertyName(const QByteArray &name);

// Write one text line "name=value" ended by CR LF.
void WriteDVFIntProperty(QIODevice &stream, int number, int value);
void WriteDVFStringProperty(QIODevice &stream, int number, const QByteArray &value);

} // namespace dv
