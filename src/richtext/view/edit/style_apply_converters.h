#pragma once

#include "richtext/model/items/conversion_mode.h"

#include <QByteArray>

#include <functional>

class QObject;

namespace dv {

class TCustomDVData;
class TDVStyle;

// Asked once for every style a restyling meets. styleNo is the style found (a text style in the text modes,
// a paragraph style in the paragraph modes), paraNo the paragraph style around it, userData the value the
// restyling was started with; appliedToText is false when the answer becomes the editor's current text
// style; recursive is the whole-paragraphs flag in the text modes and always true in the paragraph modes.
// newStyleNo holds styleNo on entry and the converted style on exit.
using TDVStyleConversionProc = std::function<void(QObject *sender, int styleNo, int paraNo, int userData,
                                                  bool appliedToText, int &newStyleNo, bool recursive)>;

// The host's handler of cmTextConversion and cmParaConversion.
using TDVStyleConversionEvent =
    std::function<void(QObject *sender, int styleNo, int userData, bool appliedToText, int &newStyleNo)>;

// cmTextStyle: text style userData, except that a protected style of the text keeps itself.
void ConvertToStyleNo(const TDVStyle &style, int styleNo, int userData, bool appliedToText, int &newStyleNo);

// cmTextTemplate: text style styleNo rebuilt from template userData (negative: back to the default
// formatting) inside paragraph style paraNo; applied to whole paragraphs (recursive) the properties changed
// by hand are kept, applied to a part they are overridden. The answer is an equal existing style or a new
// non-standard one. A protected style keeps itself.
void ConvertTextByTemplate(TDVStyle &style, int styleNo, int paraNo, int userData, bool recursive, int &newStyleNo);

// cmParaTemplate: paragraph style styleNo rebuilt from template userData (negative: back to the default),
// answered as an equal existing style or a new non-standard one. A style-protected style keeps itself.
void ConvertParaByTemplate(TDVStyle &style, int styleNo, int userData, int &newStyleNo);

// The converter of mode over style: cmParaStyle has none (the number is used as it is), the two conversion
// modes call handler and have none without it, the others use the functions above.
TDVStyleConversionProc StyleConverterForMode(TDVConversionMode mode, TDVStyle &style,
                                             const TDVStyleConversionEvent &handler);

// Item text of an item whose text is Unicode (itemIsUnicode) recoded for a text item of the resolved text
// style newStyleNo of document: Unicode text going into an 8-bit style takes that style's code page, 8-bit
// text going into a Unicode style is read in oldStyleNo's code page; otherwise the text stays.
QByteArray RecodeTextForStyle(const TCustomDVData &document, const QByteArray &text, bool itemIsUnicode, int oldStyleNo,
                              int newStyleNo);

} // namespace dv
