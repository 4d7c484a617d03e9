#pragma once

#include "richtext/model/document/document_settings.h"
#include "richtext/model/dvf/dvf_format.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// The option bits of a view and an editor (the control's Options word). Those the document model or the
// formatting pass read (bits 2 to 6, 17 and 18) are in the model's settings header.
constexpr TDVOptions dvoAllowSelection = 1u << 0;
constexpr TDVOptions dvoSingleClick = 1u << 1;
constexpr TDVOptions dvoAutoCopyUnicodeText = 1u << 7;
constexpr TDVOptions dvoAutoCopyText = 1u << 8;
constexpr TDVOptions dvoDisallowDrag = 1u << 9;
constexpr TDVOptions dvoAutoCopyDVF = 1u << 10;
constexpr TDVOptions dvoAutoCopyImage = 1u << 11;
constexpr TDVOptions dvoAutoCopyRTF = 1u << 12;
// Formatting and style changes invalidate the window.
constexpr TDVOptions dvoFormatInvalidate = 1u << 13;
constexpr TDVOptions dvoDblClickSelectsWord = 1u << 14;
constexpr TDVOptions dvoRClickDeselects = 1u << 15;
// Formatting keeps one prepared font per text style instead of re-applying fonts on a shared canvas.
constexpr TDVOptions dvoFastFormatting = 1u << 16;

// What a new view starts with: selection, scrolling to the end, page breaks shown, copying as text, native
// format, picture and RTF, invalidation on formatting, word selection by double click, deselection by a right
// click.
constexpr TDVOptions DVDefaultOptions = 64805;

// RTF options of a new view: duplicate Unicode text as 8-bit text, save metafiles as old-style metafiles,
// save JPEG pictures as JPEG.
constexpr TDVRTFOptions DVDefaultRTFOptions = 14;

// The document flags of a new view (0x0D03): jumps collected while formatting, a space at a soft break
// consumed, outermost document, font heights from the style sheet's resolution, window-text messages
// answered.
constexpr uint16_t DVDefaultDocumentFlags = 0x0D03;

// How Tab walks through the links and embedded controls of a view.
enum TDVTabNavigationType : uint8_t { dvtnNone, dvtnTab, dvtnCtrlTab };

enum TDVAnimationMode : uint8_t { dvaniDisabled, dvaniManualStart, dvaniOnFormat };

enum TDVLiveSpellingMode : uint8_t { dvlspManualStart, dvlspOnChange };

// Where a document shorter than the window sits vertically.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// The word delimiters of a new view: punctuation, brackets, the curly quotes of code page 1252, a few
// operators and the no-break space.
inline QByteArray DVDefaultDelimiters()
{
    return QByteArray(" .;,:(){}\"/\\<>!?[]\x91\x92\x93\x94-+*=\xA0");
}

} // namespace dv
