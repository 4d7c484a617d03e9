#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstdint>

namespace dv {

// Measuring item texts with a canvas's current font. Single-byte text is read in the code page of the
// font's charset; wherever Unicode text is measured, U+200B, U+200D and U+2060 take no room.

// The extent of UTF-16 text less the width of every zero-width character in it (each of the three
// measured alone, once per call, when the text holds it).
bool GetUnicodeTextExtent(const bv::platform::Canvas &canvas, QStringView text, bv::platform::TSize &size);
// The width the canvas gives one zero-width character alone, which the measures of a text take off again.
int ZeroWidthCharacterExtent(const bv::platform::Canvas &canvas, char16_t character);

// Extent of single-byte text; fit and extents (one per byte) as the canvas's GetTextExtentExPoint gives
// them, a double-byte character's bytes sharing its extent.
bool GetAnsiTextExtentExPoint(const bv::platform::Canvas &canvas, QByteArrayView text, int maxExtent, int *fit,
                              int *extents, bv::platform::TSize &size);

int GetItemTextWidth(const QByteArray &text, const bv::platform::Canvas &canvas, uint8_t itemOptions);

// How many of the first count characters of text (bytes, raw Unicode when the options say so) fit into
// maxExtent; extents (when given, count entries) receive the width after each character. A count of 0
// sets fit to 0 and leaves size and extents alone.
void GetTextFit(const bv::platform::Canvas &canvas, QByteArrayView text, int count, int maxExtent, int &fit,
                int *extents, uint8_t itemOptions, bv::platform::TSize &size);
void GetItemTextFit(const bv::platform::Canvas &canvas, const QByteArray &text, int maxExtent, int &fit, int *extents,
                    uint8_t itemOptions);

} // namespace dv
