#pragma once

#include "edit_run_ops.h"

#include "richtext/model/styles/style_sheet.h"

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dv {
class TDocViewEdit;
class TDVTableItemInfo;
class TCustomDocViewEdit;
} // namespace dv

namespace dv_run {

// The document's bytes in the native format and as RTF, and its items one a line (cells' items nested under
// their table).
struct TSnapshot
{
    QByteArray DVF;
    QByteArray RTF;
    std::string Items;
    bool operator==(const TSnapshot &) const = default;
};

// How big a document is: its items and the items of its tables' cells (nested tables included), and the bytes
// of their texts.
struct TDocumentSize
{
    int Items = 0;
    qsizetype TextBytes = 0;
    bool Exceeds(const TDocumentSize &bound) const { return Items > bound.Items || TextBytes > bound.TextBytes; }
    TDocumentSize &operator+=(const TDocumentSize &other)
    {
        Items += other.Items;
        TextBytes += other.TextBytes;
        return *this;
    }
};

// A random editing run: an editor shown offscreen (fixed text metrics) holding two paragraphs around a 3 x 3
// table, driven by steps as a user drives it, through key events, mouse drops and the editor's public calls,
// with the events they post run after every step. Finish then undoes everything (the document must lay out after every
// undo step and end as it started) and redoes as many steps (it must end as edited, with nothing left to
// redo), each step whole after one round of the events it posted, leaving the cell editors as the steps left
// them: what the document writes and holds must not depend on which cell editor is open, so it
// is compared as the history leaves the editors and again with them closed.
//
// A fault is anything the library lets escape: an exception out of a call, an error an event handler caught
// and logged, a document that differs from the one expected. Failures are collected as text.
class TEditRun
{
public:
    TEditRun();
    ~TEditRun();
    TEditRun(const TEditRun &) = delete;
    TEditRun &operator=(const TEditRun &) = delete;

    // Runs one step and what it posted; false once the run has failed.
    bool Apply(const TEditOp &op);
    // The undo and redo checks; false when they (or an earlier step) failed.
    bool Finish();

    // Empty while nothing failed; else what failed, then the steps run so far, one a line.
    std::string Report() const;
    bool Failed() const { return !FFailure.empty(); }
    // What failed and the steps so far, on standard error, when the program is about to end.
    void PrintStepsOnTerminate() const;

    dv::TDocViewEdit &Editor() { return *FEditor; }
    TSnapshot Snapshot();
    // The edited document's size now.
    TDocumentSize Size();

    // Applies ops to a new run and finishes it: the report ("" when everything held). With a bound, the run
    // takes no further step once the sizes of its document after each step so far, added up, exceed it: what a
    // step and Finish cost grows with the document's size at every step of the history (Finish lays it out,
    // paints and writes it once per step each way), so the sum bounds a run's cost whatever its steps do
    // (pastes double a document, inserted rows and columns square a table).
    static std::string Run(const std::vector<TEditOp> &ops, const std::optional<TDocumentSize> &bound = {});

private:
    // The step's own work (edit_run_text.cpp, edit_run_tables.cpp).
    void ApplyTextOp(const TEditOp &op);
    void ApplyTableOp(const TEditOp &op);
    void MoveCellEditor(const TEditOp &op);
    // The drop step (edit_run_drop.cpp) and the client point of the outermost editor it drops at: a cell's
    // centre or any point.
    void DragSelection(const TEditOp &op);
    QPoint DropPoint(const TEditOp &op);
    // A key press (and release) sent to the editor the user works in.
    void Key(int key, Qt::KeyboardModifiers modifiers, const QString &text = QString());
    dv::TCustomDocViewEdit &Innermost();
    // The tables of the outermost document; the one param picks (nullptr without tables).
    std::vector<dv::TDVTableItemInfo *> Tables();
    dv::TDVTableItemInfo *PickTable(uint16_t param);
    // One step of undo (redo with redo) in the outermost editor, the step-th of Finish; false once the run
    // has failed.
    bool StepHistory(bool redo, int step);
    // Closes every open cell editor and runs the events that posts.
    void CloseCellEditors();
    // What is left to redo, in the outermost editor and in every open cell editor, is dropped.
    void DropRedo();
    // Fails when the edited document's DVF, read into a new editor, does not write the same DVF again.
    void ReadsBack(const TSnapshot &edited);
    // Fails when got is not expected.
    void Compare(const TSnapshot &got, const TSnapshot &expected, const std::string &what);
    // Posted events, deferred deletions included.
    void RunPostedEvents();
    // How many cell editors are open, one inside the other.
    int OpenEditorDepth() const;
    // The document lays out again and writes both formats; false (with the failure) when not.
    bool LaysOut(const char *when);
    void Fail(const std::string &what);

    static void CollectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    dv::TDVStyle FStyle;
    std::unique_ptr<dv::TDocViewEdit> FEditor;
    std::vector<TEditOp> FOps;
    std::string FFailure;
    TSnapshot FStart;
    QtMessageHandler FPreviousHandler = nullptr;
    std::terminate_handler FPreviousTerminate = nullptr;
    int FSavedPPI = 0;
};

} // namespace dv_run
