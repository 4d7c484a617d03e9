#pragma once

#include "richtext/model/styles/font_info_types.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>

class QMimeData;

namespace dv {

class TCustomDocViewEdit;

// The editor's option bits (EditorOptions).
using TDVEditorOptions = uint16_t;
// Restyled text loses its tag.
constexpr TDVEditorOptions dvoClearTagOnStyleApp = 1u << 0;
// Holding Ctrl makes hyperlinks work inside the editor.
constexpr TDVEditorOptions dvoCtrlJumps = 1u << 1;
// Enter is ignored, and the control does not ask for every key.
constexpr TDVEditorOptions dvoDoNotWantReturns = 1u << 2;
// Shift+Enter is ignored.
constexpr TDVEditorOptions dvoDoNotWantShiftReturns = 1u << 3;
// Tab is typed instead of moving the focus.
constexpr TDVEditorOptions dvoWantTabs = 1u << 4;
// A change of the input language switches the current text style to the language's charset.
constexpr TDVEditorOptions dvoAutoSwitchLang = 1u << 5;
// The caret is hidden while the editor is read-only.
constexpr TDVEditorOptions dvoHideReadOnlyCaret = 1u << 6;
// Pictures and controls show no resize handles.
constexpr TDVEditorOptions dvoNoImageResize = 1u << 7;
// The caret does not light the hyperlink it stands in.
constexpr TDVEditorOptions dvoNoCaretHighlightJumps = 1u << 8;
constexpr TDVEditorOptions DVDefaultEditorOptions = dvoCtrlJumps | dvoWantTabs;

// The data formats a drop into the editor may bring (AcceptDragDropFormats).
using TDVDragDropFormats = uint8_t;
constexpr TDVDragDropFormats dvddDVF = 1u << 0;
constexpr TDVDragDropFormats dvddRTF = 1u << 1;
constexpr TDVDragDropFormats dvddText = 1u << 2;
constexpr TDVDragDropFormats dvddUnicodeText = 1u << 3;
constexpr TDVDragDropFormats dvddBitmap = 1u << 4;
constexpr TDVDragDropFormats dvddMetafile = 1u << 5;
constexpr TDVDragDropFormats dvddURL = 1u << 6;
constexpr TDVDragDropFormats dvddFiles = 1u << 7;
// Every format but links.
constexpr TDVDragDropFormats DVDefaultDragDropFormats = 0xFF & ~dvddURL;

// Where a caret key wanted to take the caret out of the document.
enum TDVGetOutDirection : uint8_t { dvgoLeft, dvgoUp, dvgoRight, dvgoDown, dvgoHome, dvgoEnd };

// The mouse cursor of an editor's text area.
constexpr TCursor crIBeam = -4;

// The effects of a drop as the drop events see them: bits of 1 copy, 2 move, 4 link.
using TDVOleDropEffects = uint8_t;

// The editor's events. The sender of the changing, style, paste and drop events is the root editor (the
// control of the outermost document); drop points are client points of the root editor.
using TDVNotifyEvent = std::function<void(TCustomDocViewEdit *sender)>;
using TDVChangingEvent = std::function<void(TCustomDocViewEdit *sender, bool &canEdit)>;
using TDVOnCaretGetOutEvent = std::function<void(TCustomDocViewEdit *sender, TDVGetOutDirection direction)>;
using TDVPasteEvent = std::function<void(TCustomDocViewEdit *sender, bool &doDefault)>;
using TDVDropFilesEvent =
    std::function<void(TCustomDocViewEdit *sender, const QStringList &files, int &fileAction, bool &doDefault)>;
using TDVOleDragEnterEvent =
    std::function<void(TCustomDocViewEdit *sender, const QMimeData *dataObject, int shift, int x, int y,
                       TDVOleDropEffects possibleDropEffects, TDVOleDropEffects &dropEffect)>;
using TDVOleDragOverEvent = std::function<void(TCustomDocViewEdit *sender, int shift, int x, int y,
                                               TDVOleDropEffects possibleDropEffects, TDVOleDropEffects &dropEffect)>;
using TDVOleDropEvent =
    std::function<void(TCustomDocViewEdit *sender, const QMimeData *dataObject, int shift, int x, int y,
                       TDVOleDropEffects possibleDropEffects, TDVOleDropEffects &dropEffect, bool &doDefault)>;

} // namespace dv
