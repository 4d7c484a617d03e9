#pragma once

#include "richtext/model/document/document_settings.h"
#include "richtext/model/dvf/dvf_format.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// The option bits of a view and an editor (the control's Options word). dvoShowCheckpoints,
// dvoShowPageBreaks, dvoTagsArePChars, dvoShowItemHints and dvoShowSpecialCharacters are read by the
// document model itself and come from its settings header.
constexpr TDVOptions dvoAllowSelection = 1u << 0;
constexpr TDVOptions dvoSingleClick = 1u << 1;
constexpr TDVOptions dvoScrollToEnd = 1u << 2;
// Lines break at the client width instead of the document's own width.
constexpr TDVOptions dvoClientTextWidth = 1u << 3;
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

// What a new view starts with.
constexpr TDVOptions DVDefaultOptions = dvoAllowSelection | dvoScrollToEnd | dvoShowPageBreaks | dvoAutoCopyText |
                                        dvoAutoCopyDVF | dvoAutoCopyImage | dvoAutoCopyRTF | dvoFormatInvalidate |
                                        dvoDblClickSelectsWord | dvoRClickDeselects;
static_assert(DVDefaultOptions == 64805);

// RTF options of a new view: duplicate Unicode text as 8-bit text, save metafiles as old-style metafiles,
// save JPEG pictures as JPEG.
constexpr TDVRTFOptions DVDefaultRTFOptions = 14;

// The document flags of a new view: jumps collected while formatting, a space at a soft break consumed,
// outermost document, font heights from the style sheet's resolution, window-text messages answered.
constexpr uint16_t dvdfJumps = 0x01;
constexpr uint16_t dvdfEatSpaceAtBreak = 0x02;
constexpr uint16_t dvdfEditor = 0x80;
constexpr uint16_t dvdfOutermost = 0x100;
constexpr uint16_t dvdfStyleResolution = 0x400;
constexpr uint16_t dvdfWindowText = 0x800;
constexpr uint16_t DVDefaultDocumentFlags =
    dvdfJumps | dvdfEatSpaceAtBreak | dvdfOutermost | dvdfStyleResolution | dvdfWindowText;
static_assert(DVDefaultDocumentFlags == 3331);

// How Tab walks through the links and embedded controls of a view.
enum TDVTabNavigationType : uint8_t { dvtnNone, dvtnTab, dvtnCtrlTab };

enum TDVAnimationMode : uint8_t { dvaniDisabled, dvaniManualStart, dvaniOnFormat };

enum TDVLiveSpellingMode : uint8_t { dvlspManualStart, dvlspOnChange };

// When the view reports checkpoints: never, as the start of a section, or when they scroll into view.
enum TCPEventKind : uint8_t { cpeNone, cpeAsSectionStart, cpeWhenVisible };

// Where a document shorter than the window sits vertically.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// The word delimiters of a new view: punctuation, brackets, the curly quotes of code page 1252, a few
// operators and the no-break space.
inline QByteArray DVDefaultDelimiters()
{
    return QByteArray(" .;,:(){}\"/\\<>!?[]\x91\x92\x93\x94-+*=\xA0");
}

} // namespace dv
