#pragma once

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"
#include "richtext/view/controls/doc_view_edit_types.h"
#include "richtext/view/controls/key_char_input.h"
#include "richtext/view/controls/key_commands.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/style_apply_converters.h"

#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class QInputMethodEvent;
class QKeyEvent;

namespace dv {

class TCustomDVItemInfo;
class TDVDropTarget;
class TDVEditDVData;
class TDVSystemCaret;
class TDVPreeditOverlay;

// State bit of an editor's outermost document: set by the key-press path while it asks BeforeChange, so that
// typing keeps the live-spelling worker's restart point.
constexpr uint32_t dvstTypingKey = 1u << 28;
// State bit of an editing document: set while text is inserted at the caret, so that the change notification
// keeps the current tag for the rest of the insertion.
constexpr uint32_t dvstInsertingText = 1u << 29;
// State bit of an editing document: set while its control's change check is passed on to an open cell editor.
constexpr uint32_t dvstAskingCellEditor = 1u << 30;

// The editable rich-text control: the view with an editing document in place of the view data, a caret, undo
// and redo, and the check and notification that every editing command runs before and after its change.
//
// A table cell is edited by an editor of the same family open inside the control (the active cell editor);
// most public calls are passed on to it first, so a caller always reaches the editor the user is working in.
class TCustomDocViewEdit : public TCustomDocView, private TDVCaretHost
{
public:
    explicit TCustomDocViewEdit(QWidget *parent = nullptr);
    ~TCustomDocViewEdit() override;

    // The editing document.
    TDVEditDVData &EditData() const;

    // Set by every change notification; cleared only by clearing the document (loading).
    bool Modified = false;

    TDVEditorOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TDVEditorOptions value);
    TDVDragDropFormats AcceptDragDropFormats = DVDefaultDragDropFormats;
    virtual bool GetReadOnly() const { return FReadOnly; }
    // Read-only: hyperlinks work without Ctrl (jump mode), edits are refused; the caret follows.
    virtual void SetReadOnly(bool value);
    QAccessibleInterface *CreateAccessible() override;
    // The undo list's group limit: -1 unlimited, 0 no undo.
    int UndoLimit() const;
    void SetUndoLimit(int value);
    // An editor walks no links with Tab: anything but dvtnNone raises EDocViewError.
    void SetTabNavigation(TDVTabNavigationType value) override;

    // Events.
    TDVNotifyEvent OnChange;
    TDVChangingEvent OnChanging;
    TDVNotifyEvent OnCaretMove;
    TDVOnCaretGetOutEvent OnCaretGetOut;
    TDVNotifyEvent OnCurParaStyleChanged;
    TDVNotifyEvent OnCurTextStyleChanged;
    TDVStyleConversionEvent OnStyleConversion;
    TDVStyleConversionEvent OnParaStyleConversion;
    TDVPasteEvent OnPaste;
    TDVDropFilesEvent OnDropFiles;
    TDVOleDragEnterEvent OnOleDragEnter;
    TDVOleDragOverEvent OnOleDragOver;
    TDVOleDropEvent OnOleDrop;
    TDVNotifyEvent OnOleDragLeave;

    // The editor of the outermost document, and the last of the chain of open cell editors from this one
    // (this editor when none is open).
    TCustomDocViewEdit &GetRootEditor();
    TCustomDocViewEdit &GetInnermostEditor();
    // The cell editor open inside this control, or nullptr.
    TCustomDocViewEdit *ActiveCellEditor() const;

    // The gate of every change: false (with the document's beep) when the editor is read-only, has no style
    // sheet, an item holds the mouse (unless allowWhileCaptured) or OnChanging refuses. Allowed: live
    // spelling pauses and the document gets its empty item when it has none.
    virtual bool BeforeChange(bool allowWhileCaptured);
    // After a change: DoChange clearing the redo list.
    void Change();
    // Resizer placed again, Modified, jump mode left, the redo list cleared when asked, OnChange; live
    // spelling goes on once no grouped operation is running any more.
    virtual void DoChange(bool clearRedo);
    // OnCaretMove, unless the control is being destroyed.
    void DoCaretMove();
    // Run first when a new selection moves the caret; nothing here.
    virtual void CaretMovedHook() {}

    // Undo and redo of the last group. Read-only: the beep only. With a cell editor open, its own history goes
    // first; when it has nothing, the cell editor is closed (after the current event) and this editor's
    // history is used.
    virtual void Undo();
    virtual void Redo();
    // The group kind the next undo / redo would perform; 0: nothing.
    uint8_t UndoAction() const;
    uint8_t RedoAction() const;
    // Empties both lists here and in every open cell editor.
    void ClearUndo();
    // Not passed on: a group of this editor's document, and its group mode (commands join the last group).
    void BeginUndoGroup(uint8_t kind);
    void SetUndoGroupMode(bool value);
    // The edit-box undo requests: run Undo / Redo and answer whether there was something to do (Undo also
    // runs, beeping, when there was nothing).
    bool UndoRequest();
    bool RedoRequest();

    // The caret of this editor's document as an item position (not passed on); -1 without a caret.
    int CaretItemNo();
    int CaretOffset();
    // The item at the caret of the innermost editor.
    TCustomDVItemInfo *GetCurrentItem();

    // The selection of the innermost editor may be deleted (nothing protected or read-only in its way).
    bool CanDeleteSelection();
    // Deletes the selection (or the cells a table holds selected) as one undoable change, once allowed.
    virtual void DeleteSelection();

    // Sets an extra integer property of an item as an undoable change (not passed on): nothing when the item
    // lacks the property, already has the value or the change is refused; with autoReformat the document is
    // laid out around the item and the change notified.
    void SetItemExtraIntPropertyEd(int itemNo, int prop, int value, bool autoReformat);
    // For applications that resize an item themselves (not passed on): the item's width taken before, and the
    // layout around it after the change.
    int GetItemWidthBeforeChange(int itemNo);
    void ReformatAfterItemChange(int itemNo, int oldWidth);

    // The keys the control takes from the dialog navigation, as a dialog-code bit set: arrows and characters
    // (129), every key unless Enter is unwanted (+4), Tab with dvoWantTabs (+2).
    int DialogCode() const;

    // Written hyperlinks need their ids: an editor's document is in jump mode while it is written as RTF, by
    // saving or by copying (unless it is a cell editor's).
    bool SaveRTFToStream(QIODevice &stream, bool selectionOnly) override;
    bool CopyDef() override;

    // Style application to the selection, or without one to the caret's paragraph or the current text style
    // (doc_view_edit_styles.cpp). Each runs once the before-change check allows it; the two conversions call
    // OnParaStyleConversion / OnStyleConversion for every style they meet and need that handler.
    void ApplyParaStyle(int paraNo);
    void ApplyTextStyle(int styleNo);
    void ApplyParaStyleConversion(int userData);
    void ApplyStyleConversion(int userData);
    // A negative template number goes back to the default formatting.
    void ApplyParaStyleTemplate(int templateNo);
    void ApplyTextStyleTemplate(int templateNo, bool toWholeParagraphs);
    // The styles typed text receives, of the innermost editor; the setters fire the style events on a change.
    int CurTextStyleNo() const;
    void SetCurTextStyleNo(int value);
    int CurParaStyleNo() const;
    void SetCurParaStyleNo(int value);
    // The current text style resolved through the current paragraph style.
    int ActualCurTextStyleNo() const;
    // An 8-bit current text style gives way to the style sheet's default Unicode style.
    void EnsureUnicodeCurStyle();
    // The input language changed to one written in charset: with dvoAutoSwitchLang the current text style
    // becomes its variant in that charset (made when missing). False when nothing changed.
    bool InputLanguageChanged(uint8_t charset);

    // Takes the event handlers an editor shares with the cell editors set up inside it: the view's events
    // and the editor's, but not OnChange, OnChanging and OnCaretGetOut (doc_view_edit_services.cpp).
    void AssignEvents(const TCustomDocViewEdit &source) override;

protected:
    // For descendants that use another editing document class.
    TCustomDocViewEdit(QWidget *parent, const TDVDataFactory &dataClass);
    // The editor: TDVEditDVData.
    static TDVDataFactory GetDataClass();
    // The current-style events of the root editor (only with a style sheet and not while destroying).
    virtual void DoCurParaStyleChanged();
    virtual void DoCurTextStyleChanged();
    // OnChanging with the root editor; true when it allows the change.
    bool DoChanging();
    // A popup menu opened at the caret goes just below a misspelled word there.
    void AdjustPopupMenuPos(QPoint &point) override;

    void CreateParams() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void VScrolled() override;
    void HScrolled() override;
    bool HandleEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The control's drop target while it has a window.
    TDVDropTarget *DropTarget() const { return FDropTarget.get(); }

private:
    // TDVCaretHost (doc_view_edit_caret_host.cpp).
    bool CaretHostFocused() override;
    bool CaretAllowed() override;
    void CreateCaret(int width, int height) override;
    void SetCaretPos(int x, int y) override;
    void ShowCaret() override;
    void HideCaret() override;
    void DestroyCaret() override;
    void RepaintNow() override;
    void CaretMoved() override;
    void SetCurParaStyle(int paraNo) override;
    void SetCurTextStyle(int styleNo) override;
    bool HighlightsJumpsAtCaret() override;
    bool ItemResizingAllowed() override;
    bool BeforeChange() override;
    void Changed() override;

    // The undo or redo step shared by Undo and Redo.
    enum class THistory : uint8_t { Undo, Redo };
    void StepHistory(THistory history);
    uint8_t HistoryAction(THistory history) const;
    // Live spelling of the outermost editor: paused before a change, going on after it.
    void PauseLiveSpelling(bool forgetRestart);
    void ResumeLiveSpelling();
    // A change takes the drop caret of a drag over the editor away: the place it marks may be gone. A drop
    // running in the outermost editor keeps it: the deletion a move makes first moves the drop place along.
    void FreeDropCaretOnChange();
    const TCustomDocViewEdit &InnermostEditor() const;
    // One public style call: passed on to a cell editor, else run once allowed.
    void ApplyConversion(TDVConversionMode mode, int userData, bool toWholeParagraphs);
    // Runs write with the document in jump mode when this is an outermost editor; answers write's result.
    bool WriteWithJumpIds(const std::function<bool()> &write);
    // True while this document or the outermost one runs a grouped operation.
    bool UndoGroupModeOn();

    // The caret placed again from an event handler (scrolling, focus).
    void UpdateCaretInEvent();
    // Runs an undo or redo step posted while a cell editor was open; false for any other event.
    bool RunDeferredHistoryStep(QEvent *event);
    static QEvent::Type DeferredUndoEvent();
    static QEvent::Type DeferredRedoEvent();

    TDVEditorOptions FEditorOptions = DVDefaultEditorOptions;
    bool FReadOnly = false;
    std::unique_ptr<TDVDropTarget> FDropTarget;
    std::unique_ptr<TDVSystemCaret> FCaret;

    // Insertion at the caret (doc_view_edit_insert.cpp). Each call goes to the active cell editor when one is
    // open, deletes the selection first and is one undo group; a refusal (read-only editor, protected
    // selection, a table holding a cell selection) beeps and changes nothing.
public:
    // 8-bit text; UTF-16 text held in a byte string (low byte first; an odd byte count raises EDocViewError
    // "Can't perform Unicode operation"); a text file. Line breaks, TABs and form feeds as
    // TDVEditDVData::InsertAnsiText takes them.
    void InsertText(const QByteArray &text, bool caretBefore = false);
    void InsertTextW(const QByteArray &text);
    bool InsertTextFromFile(const QString &fileName);
    // A text item of the current text style with tag (TABs expanded to SpacesInTab spaces); a tab item; a
    // picture named name (the item takes the graphic). False when refused.
    bool InsertStringTag(const QByteArray &text, const TDVTag &tag);
    bool InsertTab();
    bool InsertPicture(const QByteArray &name, std::unique_ptr<TGraphic> graphic, uint8_t vAlign);
    // A widget embedded at the caret as a control named name, in one undoable insertion. The document owns the
    // widget from then on (a refused insertion deletes it); the host hears of it through OnControlAction (0,
    // as for a control read or pasted). False when refused.
    bool InsertControl(const QByteArray &name, QWidget *control, uint8_t vAlign);
    // Any item a host made (a table, a break, a control), with its text (a picture's or control's name), at
    // the caret of the innermost editor; make it for that editor's document. False when refused.
    bool InsertItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    // The native format or RTF of a stream or file; false when refused or the data is invalid or unreadable
    // (a file RTF cannot be read from leaves 8 as the import's last result).
    bool InsertDVFFromStream(QIODevice &stream);
    bool InsertDVFFromFile(const QString &fileName);
    bool InsertRTFFromStream(QIODevice &stream);
    bool InsertRTFFromFile(const QString &fileName);

private:
    // The bracket of the item and text insertions: refusals, undo group, the selection deleted, the current
    // tag captured; then the group closed, the control refreshed and the change notified.
    bool StartInserting();
    void EndInserting();
    // Runs a text insertion between StartInserting and EndInserting with dvstInsertingText set; false when
    // StartInserting refused.
    bool InsertTextRun(const std::function<void(TDVEditDVData &)> &insertion);
    // Makes an item (and its text) and inserts it at the caret between StartInserting and EndInserting; false
    // when refused.
    using TDVItemMaker = std::function<std::unique_ptr<TCustomDVItemInfo>(TDVEditDVData &, QByteArray &)>;
    bool InsertItemRun(const TDVItemMaker &makeItem);
    // A stream insertion in its undo group after the selection was deleted.
    bool InsertStreamRun(const std::function<bool(TDVEditDVData &)> &insertion);

    // Keyboard and input-method input (doc_view_edit_keys*.cpp), clipboard paste and cut, and drops
    // (doc_view_edit_paste*.cpp).
public:
    // The framework's key-press and key-up events: a key-press handler may change the typed single-byte
    // character or clear it (0: nothing is typed).
    std::function<void(TCustomDocViewEdit *sender, char &key)> OnKeyPress;
    std::function<void(TCustomDocViewEdit *sender, int &key, Qt::KeyboardModifiers shift)> OnKeyUp;
    // Backspace and Delete at the caret (byWord: the word part) and Enter (lineBreak: a new line inside the
    // paragraph), each followed by the change notification.
    void DoBackspace(bool byWord);
    void DoDelete(bool byWord);
    void DoEnter(bool lineBreak);
    // OnCaretGetOut, when assigned.
    void FireCaretGetOut(TDVGetOutDirection direction);

    // Paste: unless OnPaste (with the root editor) takes over, the clipboard's DVF, else its RTF, else its
    // text (UTF-16 into a Unicode style, single-byte otherwise), else its picture; an error beeps.
    virtual void Paste();
    // Copies the selection and deletes it.
    void CutToClipboard();
    // The clipboard holds text, a picture, RTF or DVF; CanPasteDVF and CanPasteRTF: that format.
    virtual bool CanPaste();
    bool CanPasteDVF();
    bool CanPasteRTF();
    // The single formats of the clipboard. PasteRTF answers whether the clipboard held RTF (not whether it
    // could be inserted); its relative links are resolved against GetHTMLSourceBase. textAsName: a pasted
    // picture is named after the clipboard's text.
    void PasteDVF();
    bool PasteRTF();
    void PasteText();
    void PasteTextW();
    void PasteBitmap(bool textAsName);
    // A metafile from the clipboard as a picture (named by the clipboard's text when textAsName).
    void PasteMetafile(bool textAsName);
    // The folder of the page that the clipboard's HTML was copied from; empty without one.
    QString GetHTMLSourceBase();
    // The text of the desktop's selection clipboard (where the platform has one) inserted as plain text at the
    // client point, as one undoable insertion: a middle click does it. The editor's own selection stays the
    // clipboard's source until then and is not replaced.
    void PasteSelectionClipboardAt(QPoint point);

protected:
    bool KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    // A typed single-byte character (or TAB); ignored when the key already typed its text.
    virtual void KeyPress(char &key);
    virtual void KeyUp(int &key, Qt::KeyboardModifiers shift);
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A middle-button release pastes the desktop's selection clipboard there.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab pressed in the editor itself types a tab while the control asks for Tab (dvoWantTabs).
    bool focusNextPrevChild(bool next) override;

    bool OleCanAcceptFormat(const QString &format) override;
    // A drag entering: refused without a style sheet and by a read-only editor unless dvflReadOnlyEditorDrops;
    // else the drop caret is taken and follows the drag, which scrolls the view near its edges.
    bool OleDragEnter(int x, int y) override;
    bool OleDragOver(int x, int y) override;
    void OleDragLeave() override;
    void CallOleDragEnterEvent(const QMimeData *dataObject, uint32_t keyState, Qt::DropAction &effect,
                               Qt::DropActions possibleEffects, QPoint pt) override;
    void CallOleDragOverEvent(uint32_t keyState, QPoint pt, Qt::DropAction &effect,
                              Qt::DropActions possibleEffects) override;
    // The drop at the drop caret: the dropped data is inserted there as one undoable step and selected; a drag
    // of the control's own selection is moved (deleted first) when move is set. Answers the effect done.
    Qt::DropAction OleDrop(const QMimeData *dataObject, bool move, Qt::DropActions possibleEffects, QPoint pt,
                           uint32_t keyState) override;

private:
    // The current text style of this editor's document is a Unicode style.
    bool CurTextStyleIsUnicode() const;
    TDVKeyText ClassifyKeyText(const QString &text, Qt::KeyboardModifiers shift, int codePage) const;
    // The key-down steps: what the key does to the selection (true: the key is done), then its command.
    bool KeyDownSelection(int &key, Qt::KeyboardModifiers shift, bool &selectionChanged);
    void KeyDownCommand(int &key, Qt::KeyboardModifiers shift, bool selectionChanged);
    void MoveCaretByKey(const TDVCaretKeyAction &action, bool shift);
    // Typing: the text typed as the key goes down (true: it was the key's text), the text of a key that went
    // down without typing, text beyond the keyboard's single-byte code page.
    bool TypeAtKeyDown(const TDVKeyText &text);
    void TypeKeyText(const TDVKeyText &text);
    void TypeWideText(const QString &text);
    bool EnableInputMethod();
    // The font of the current text style, as the input method and the composition shown are told.
    QFont CurTextFont() const;
    // The input method's composition shown at the caret (cursor: its cursor position, -1 none), and hidden.
    void ShowPreedit(const QString &text, int cursor);
    void HidePreedit();
    // Paste's text step: UTF-16 or single-byte text, or a picture.
    void PasteTextStep();
    // Plain text pasted or dropped: single-byte text of the current style's code page when that style holds
    // it, else UTF-16 text (which goes into a Unicode style).
    void InsertPlainText(const QString &text);

    // One drop: whether it switched redraw off and opened the undo group (by a move, or by the insertion),
    // and where the inserted content starts.
    struct TDVDropRun
    {
        bool RedrawOff = false;
        bool OpenedByInsertion = false;
        bool Prepared = false;
        int StartItemNo = -1;
        int StartOffs = 0;
        bool CaretAtItemStart = false;
        bool StartItemIsText = false;
    };
    // A point of this editor's window in the root editor's window.
    QPoint RootClientPoint(QPoint pt);
    // A drop of the control's own selection: the format rendered before a move deletes the selection.
    TDVPasteFormat PrepareOwnDrop(const QMimeData &dataObject, bool move);
    void BeginDropGroup();
    void EndDropRedraw();
    // The insertion of a drop: the application's OnOleDrop, then the formats in order until one is
    // inserted; true when something was.
    bool DoDrop(const QMimeData &dataObject, bool move, Qt::DropActions possibleEffects, QPoint pt, uint32_t keyState,
                TDVPasteFormat preferred, TDVOleDropEffects &effect);
    bool DropFormat(const QMimeData &dataObject, TDVPasteFormat format);
    void InsertDroppedURL(const QMimeData &dataObject);
    bool DropFiles(const QMimeData &dataObject);
    bool InsertDroppedFile(const QString &fileName);
    // Before the first insertion of a drop and after each.
    void PrepareDrop();
    void FinishDrop();

    TDVDropRun FDropRun;
    // A drop into this editor or an editor inside it is running (set on the outermost editor).
    bool FDropRunning = false;
    const bool FInputMethodEnabled = EnableInputMethod();
    // Made at the first composition; a child of the viewport.
    TDVPreeditOverlay *FPreedit = nullptr;

    // The edit-box requests as window messages bring them: undo, redo, and whether either can run.
public:
    enum class TEditBoxRequest { Undo, Redo, CanUndo, CanRedo };
    // The message's answer: for Undo and Redo, UndoRequest and RedoRequest; for the questions, whether
    // UndoAction or RedoAction names a step.
    virtual bool EditBoxRequest(TEditBoxRequest request);

    // Where the menu key opens the popup menu (popup_menu_position.cpp).
protected:
    // At the caret of the innermost editor, below a misspelled word there (AdjustPopupMenuPos), kept inside
    // that editor's window.
    QPoint KeyboardPopupMenuPos() override;
};

// The editor with its properties published: the same class.
class TDocViewEdit : public TCustomDocViewEdit
{
public:
    using TCustomDocViewEdit::TCustomDocViewEdit;
};

} // namespace dv
