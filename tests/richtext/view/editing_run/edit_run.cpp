#include "edit_run.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_formatting_info.h"
#include "richtext/view/table/table_item_info.h"
#include "support/first_difference.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace dv_run {

namespace {

// The run whose warnings are being collected.
TEditRun *ActiveRun = nullptr;
// Undo or redo steps beyond this many mean the history does not end.
constexpr int MaxHistorySteps = 100000;
// At most this many rounds of posted events after a step (about one for each editor an undo passes through).
constexpr int MaxEventRounds = 16;

QByteArray Bytes(const std::function<bool(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        throw std::runtime_error("the document could not be written");
    return buffer.data();
}

// Calls visit with every cell of item, row by row, when it is a table; nothing for any other item.
void ForEachCell(dv::TCustomDVItemInfo &item,
                 const std::function<void(int row, int col, dv::TDVTableCellData &cell)> &visit)
{
    const auto *table = dynamic_cast<const dv::TDVTableItemInfo *>(&item);
    if (table == nullptr)
        return;
    for (int r = 0; r < table->Rows->Count(); ++r)
        for (int c = 0; c < table->Rows->GetColCount(); ++c)
            if (dv::TDVTableCellData *cell = table->GetCell(r, c))
                visit(r, c, *cell);
}

// Appends the items of data one a line, indented by depth; a table's own cells follow it with their items.
void AppendItems(dv::TCustomDVData &data, int depth, std::string &out)
{
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    for (int i = 0; i < data.GetItemCount(); ++i) {
        dv::TCustomDVItemInfo &item = *data.GetItem(i);
        out += indent + "style " + std::to_string(item.StyleNo) + " para " + std::to_string(item.ParaNo) +
               (item.IsParaStart() ? " start" : "") + (item.GetLineBreakBefore() ? " break" : "") + " \"" +
               data.GetItemTextRaw(i).toStdString() + "\"\n";
        ForEachCell(item, [&](int r, int c, dv::TDVTableCellData &cell) {
            out += indent + " cell " + std::to_string(r) + " " + std::to_string(c) + " span " +
                   std::to_string(cell.ColSpan) + " x " + std::to_string(cell.RowSpan) + "\n";
            // A cell edited in place lends its items to its editor meanwhile.
            AppendItems(*cell.GetContentData(), depth + 2, out);
        });
    }
}

// Where an item continues the paragraph of a table or a break line before it ("" when none does, in data and
// in its tables' cells): those take a whole line, so what follows one starts a paragraph.
std::string ParagraphMisfit(dv::TCustomDVData &data)
{
    for (int i = 0; i < data.GetItemCount(); ++i) {
        dv::TCustomDVItemInfo &item = *data.GetItem(i);
        if (i > 0 && item.GetContinuesPara() && data.GetItem(i - 1)->GetBoolProperty(dv::dvbpFullWidth))
            return "item " + std::to_string(i) + " continues the paragraph of the whole-line item before it";
        if (i > 0 && !item.IsParaStart() && item.ParaNo != data.GetItem(i - 1)->ParaNo)
            return "item " + std::to_string(i) + " has paragraph style " + std::to_string(item.ParaNo) +
                   " in a paragraph of style " + std::to_string(data.GetItem(i - 1)->ParaNo);
        std::string inCell;
        ForEachCell(item, [&](int r, int c, dv::TDVTableCellData &cell) {
            if (const std::string misfit = ParagraphMisfit(*cell.GetContentData()); !misfit.empty() && inCell.empty())
                inCell = "in cell " + std::to_string(r) + " " + std::to_string(c) + " of item " + std::to_string(i) +
                         ": " + misfit;
        });
        if (!inCell.empty())
            return inCell;
    }
    return {};
}

// Adds the items of data and of its tables' cells, and the bytes of their texts, to size.
void AddDocumentSize(dv::TCustomDVData &data, TDocumentSize &size)
{
    for (int i = 0; i < data.GetItemCount(); ++i) {
        ++size.Items;
        size.TextBytes += data.GetItemTextRaw(i).size();
        ForEachCell(*data.GetItem(i),
                    [&size](int, int, dv::TDVTableCellData &cell) { AddDocumentSize(*cell.GetContentData(), size); });
    }
}

// The sizes and starts of a table's laid-out rows and columns, one line each.
std::string TableLayoutText(const dv::TDVTableItemFormattingInfo &info)
{
    const auto sizes = [](const char *what, const dv::TDVIntegerList &sizes, const dv::TDVIntegerList &starts) {
        std::string text = std::string("  ") + what + ":";
        for (int i = 0; i < sizes.Count(); ++i)
            text += " " + std::to_string(sizes[i]) + (i < starts.Count() ? "@" + std::to_string(starts[i]) : "");
        return text + "\n";
    };
    return sizes("rows", info.RowHeights, info.RowStarts) + sizes("columns", info.ColWidths, info.ColStarts);
}

// How the outermost document is laid out: each draw item's item, characters, place and size (a table's rows
// and columns below it), then each item's first draw item.
std::string LayoutText(const dv::TCustomDVFormattedData &document)
{
    std::string text;
    for (int d = 0; d < document.DrawItemCount(); ++d) {
        const dv::TDVDrawLineInfo &line = document.DrawItem(d);
        text += "draw " + std::to_string(d) + ": item " + std::to_string(line.ItemNo) + " chars " +
                std::to_string(line.Offs) + "+" + std::to_string(line.Length) + " at " + std::to_string(line.Left) +
                "," + std::to_string(line.Top) + " size " + std::to_string(line.Width) + "x" +
                std::to_string(line.Height) + "\n";
        if (line.ItemNo >= 0 && line.ItemNo < document.GetItemCount())
            if (const auto *table = dynamic_cast<const dv::TDVTableItemInfo *>(document.GetItem(line.ItemNo)))
                text += TableLayoutText(table->FormattingInfo);
    }
    for (int i = 0; i < document.GetItemCount(); ++i)
        text +=
            "item " + std::to_string(i) + ": first draw item " + std::to_string(document.GetItem(i)->DrawItemNo) + "\n";
    return text;
}

// Where the outermost document's draw items do not fit its items ("" when they do): every item is cut into
// draw items in order, a text item's pieces lie within its text, and each item names its first draw item.
std::string LayoutMisfit(const dv::TCustomDVFormattedData &document)
{
    if (document.DrawItemCount() == 0)
        return document.GetItemCount() == 0 ? std::string() : "items without draw items";
    int expectedItem = 0;
    for (int d = 0; d < document.DrawItemCount(); ++d) {
        const dv::TDVDrawLineInfo &line = document.DrawItem(d);
        const std::string where = "draw item " + std::to_string(d) + " (item " + std::to_string(line.ItemNo) + ")";
        if (line.ItemNo != expectedItem && line.ItemNo != expectedItem - 1)
            return where + ": item " + std::to_string(expectedItem) + " expected";
        if (line.ItemNo == expectedItem) {
            if (document.GetItem(line.ItemNo)->DrawItemNo != d)
                return where + " starts its item, which names draw item " +
                       std::to_string(document.GetItem(line.ItemNo)->DrawItemNo);
            ++expectedItem;
        }
        if (document.GetItemStyle(line.ItemNo) >= 0 &&
            (line.Offs < 1 || line.Offs + line.Length > document.GetItemEndOffset(line.ItemNo)))
            return where + ": characters " + std::to_string(line.Offs) + "+" + std::to_string(line.Length) +
                   " of a text of " + std::to_string(document.GetItemEndOffset(line.ItemNo) - 1);
    }
    if (expectedItem != document.GetItemCount())
        return "items from " + std::to_string(expectedItem) + " on have no draw items";
    return {};
}

// Where a document parts from the one expected: the first differing bytes of its DVF and of its RTF, and its
// first differing item.
std::string Difference(const TSnapshot &got, const TSnapshot &expected)
{
    std::string text;
    if (const std::string items =
            bvtest::FirstDifference(QByteArray::fromStdString(got.Items), QByteArray::fromStdString(expected.Items));
        !items.empty())
        text += "\nitems (got, then expected) " + items;
    if (const std::string dvf = bvtest::FirstDifference(got.DVF, expected.DVF); !dvf.empty())
        text += "\nDVF (got, then expected) " + dvf;
    if (const std::string rtf = bvtest::FirstDifference(got.RTF, expected.RTF); !rtf.empty())
        text += "\nRTF (got, then expected) " + rtf;
    return text;
}

// The run's scroll bars are drawn in a plain style: the default style draws them with gradients, which the
// raster engine hands out to a thread pool on every paint, and the editor paints after almost every step. How
// a scroll bar looks is no part of what a run checks.
QStyle *PlainStyle()
{
    static QStyle *style = [] {
        QStyle *plain = QStyleFactory::create(QStringLiteral("Windows"));
        if (plain != nullptr)
            plain->setParent(QCoreApplication::instance());
        return plain;
    }();
    return style;
}

// A run that ends the program (an exception out of a destructor or an event handler) still prints its steps,
// so that it replays.
[[noreturn]] void PrintStepsAndTerminate()
{
    if (ActiveRun != nullptr)
        ActiveRun->PrintStepsOnTerminate();
    std::abort();
}

} // namespace

void TEditRun::PrintStepsOnTerminate() const
{
    std::string what = "unknown";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "the run ended the program at step %zu (%s)\nsteps:\n%s", FOps.size(), what.c_str(),
                 OpsText(FOps).c_str());
    std::fflush(stderr);
}

TEditRun::TEditRun()
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    FSavedPPI = dv::ScreenPPIOverride;
    dv::ScreenPPIOverride = 96;
    FStyle.TextStyles().Clear();
    const auto addFont = [this](int size, std::initializer_list<dv::TFontStyle> styles, bv::TColor color) {
        dv::TFontInfo &font = *FStyle.TextStyles().Add();
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Size = size;
        font.Style = styles;
        font.Color = color;
    };
    addFont(10, {}, bv::clWindowText);
    addFont(12, {dv::fsBold}, bv::clWindowText);
    addFont(9, {dv::fsItalic}, 0x0000C0);
    addFont(14, {dv::fsUnderline}, 0x008000);
    FStyle.ParaStyles().Clear();
    FStyle.ParaStyles().Add();
    dv::TParaInfo &centred = *FStyle.ParaStyles().Add();
    centred.Alignment = dv::dvaCenter;
    centred.SpaceBefore = 4;

    // The clipboard outlives a run; emptied, a paste before the run's own copy or cut pastes nothing, and a run
    // replays alone as it ran among others.
    QApplication::clipboard()->clear();
    FPreviousHandler = qInstallMessageHandler(&TEditRun::CollectMessage);
    FPreviousTerminate = std::set_terminate(&PrintStepsAndTerminate);
    ActiveRun = this;

    FEditor = std::make_unique<dv::TDocViewEdit>();
    FEditor->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    FEditor->SetStyle(&FStyle);
    FEditor->EditData().AddTextItem("The quick brown fox", 0, 0);
    FEditor->EditData().AddTextItem("jumps over the lazy dog", 0, 0);
    FEditor->verticalScrollBar()->setStyle(PlainStyle());
    FEditor->horizontalScrollBar()->setStyle(PlainStyle());
    FEditor->resize(420, 320);
    FEditor->show();
    FEditor->HandleNeeded();
    RunPostedEvents();
    FEditor->Format();
    // The table goes in the way a host inserts one, between the two paragraphs; the history starts after it.
    FEditor->EditData().SetCaretAndNotify(0, FEditor->EditData().GetItemEndOffset(0));
    FEditor->InsertItem(QByteArray(), std::make_unique<dv::TDVTableItemInfo>(3, 3, &FEditor->EditData()));
    FEditor->ClearUndo();
    RunPostedEvents();
    FStart = Snapshot();
}

TEditRun::~TEditRun()
{
    FEditor.reset();
    RunPostedEvents();
    ActiveRun = nullptr;
    std::set_terminate(FPreviousTerminate);
    qInstallMessageHandler(FPreviousHandler);
    dv::ScreenPPIOverride = FSavedPPI;
}

void TEditRun::CollectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform says so when a widget grabs the mouse (a cell editor given a press through its
    // table keeps the mouse until the release): a call the platform leaves out, no fault of the library.
    const bool platformLacks = message.startsWith(QLatin1String("This plugin does not support"));
    if (ActiveRun != nullptr && type != QtDebugMsg && type != QtInfoMsg && !platformLacks)
        ActiveRun->Fail("logged: " + message.toStdString());
    if (ActiveRun != nullptr && ActiveRun->FPreviousHandler != nullptr)
        ActiveRun->FPreviousHandler(type, context, message);
}

void TEditRun::Fail(const std::string &what)
{
    if (FFailure.empty())
        FFailure = "step " + std::to_string(FOps.size()) + ": " + what;
}

bool TEditRun::Apply(const TEditOp &op)
{
    if (Failed())
        return false;
    FOps.push_back(op);
    try {
        if (op.Kind == TEditOpKind::Drop)
            DragSelection(op);
        else if (op.Kind < TEditOpKind::InsertTable)
            ApplyTextOp(op);
        else
            ApplyTableOp(op);
        RunPostedEvents();
        if (const std::string misfit = LayoutMisfit(FEditor->EditData()); !misfit.empty())
            Fail("the layout does not fit the items: " + misfit);
        else if (const std::string misfit = ParagraphMisfit(FEditor->EditData()); !misfit.empty())
            Fail("the paragraphs are inconsistent: " + misfit);
    } catch (const std::exception &error) {
        Fail(std::string("exception: ") + error.what());
    }
    return !Failed();
}

bool TEditRun::Finish()
{
    if (Failed())
        return false;
    try {
        if (!LaysOut("after the run"))
            return false;
        // What the run left to redo lies beyond the edited document: dropped, so that redoing everything ends at
        // the edited document.
        DropRedo();
        const TSnapshot edited = Snapshot();
        int undone = 0;
        while (FEditor->UndoAction() != 0 && undone < MaxHistorySteps) {
            ++undone;
            if (!StepHistory(false, undone) || !LaysOut(("after undo step " + std::to_string(undone)).c_str()))
                return false;
        }
        if (FEditor->UndoAction() != 0)
            Fail("the undo history does not end");
        else
            Compare(Snapshot(), FStart,
                    "undoing everything (" + std::to_string(undone) + " steps) did not give the starting document");
        if (Failed())
            return false;
        // Each undo step is one redo step: a step that undid nothing, or a redo that left part of its step
        // undone, shows as a difference in the counts.
        int redone = 0;
        while (FEditor->RedoAction() != 0 && redone < undone) {
            ++redone;
            if (!StepHistory(true, redone) || !LaysOut(("after redo step " + std::to_string(redone)).c_str()))
                return false;
        }
        if (redone != undone || FEditor->RedoAction() != 0)
            Fail("undoing everything took " + std::to_string(undone) + " steps, redoing it " + std::to_string(redone) +
                 (FEditor->RedoAction() != 0 ? " and more" : ""));
        if (Failed() || !LaysOut("after redoing everything"))
            return false;
        // A redo that reaches into a cell reopens its editor, maybe another one than the run left open: the
        // document is the same either way, and the same again with the editors closed.
        Compare(Snapshot(), edited, "redoing everything did not give the edited document");
        if (Failed())
            return false;
        CloseCellEditors();
        if (LaysOut("after closing the cell editors"))
            Compare(Snapshot(), edited, "the redone document with its cell editors closed is not the edited one");
        if (!Failed())
            ReadsBack(edited);
    } catch (const std::exception &error) {
        Fail(std::string("exception while checking the history: ") + error.what());
    }
    return !Failed();
}

bool TEditRun::StepHistory(bool redo, int step)
{
    // An open cell editor is closed after the current event and the step is taken then: the call posts it,
    // and one round of events takes it. Without one the call takes the whole step itself. Either way what a
    // host finds then must be the whole step: later rounds of events change nothing.
    const bool deferred = FEditor->ActiveCellEditor() != nullptr;
    redo ? FEditor->Redo() : FEditor->Undo();
    if (deferred) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The items tell: a step left half done leaves a cell's text or styles as they were.
    std::string taken;
    AppendItems(FEditor->EditData(), 0, taken);
    RunPostedEvents();
    std::string later;
    AppendItems(FEditor->EditData(), 0, later);
    if (const std::string difference =
            bvtest::FirstDifference(QByteArray::fromStdString(later), QByteArray::fromStdString(taken));
        !difference.empty())
        Fail(std::string(redo ? "redo" : "undo") + " step " + std::to_string(step) + " was not whole " +
             (deferred ? "after one round of events" : "when the call returned") +
             " (items later, then at that point) " + difference);
    return !Failed();
}

void TEditRun::ReadsBack(const TSnapshot &edited)
{
    dv::TDocViewEdit reader;
    reader.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    reader.SetStyle(&FStyle);
    QByteArray bytes = edited.DVF;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    if (!reader.LoadDVFFromStream(in))
        return Fail("the edited document's DVF does not read back");
    const QByteArray again = Bytes([&reader](QIODevice &out) { return reader.SaveDVFToStream(out, false); });
    if (const std::string difference = bvtest::FirstDifference(again, edited.DVF); !difference.empty())
        Fail("the edited document's DVF, read back, writes other DVF (read back, then edited) " + difference);
}

void TEditRun::Compare(const TSnapshot &got, const TSnapshot &expected, const std::string &what)
{
    if (got != expected)
        Fail(what + Difference(got, expected));
}

void TEditRun::DropRedo()
{
    for (dv::TCustomDocViewEdit *editor = FEditor.get(); editor != nullptr; editor = editor->ActiveCellEditor())
        editor->Change();
    RunPostedEvents();
}

std::string TEditRun::Report() const
{
    if (!Failed())
        return std::string();
    return FFailure + "\nsteps:\n" + OpsText(FOps);
}

std::string TEditRun::Run(const std::vector<TEditOp> &ops, const std::optional<TDocumentSize> &bound)
{
    TEditRun run;
    TDocumentSize total;
    for (const TEditOp &op : ops) {
        if (!run.Apply(op))
            break;
        if (!bound)
            continue;
        total += run.Size();
        if (total.Exceeds(*bound))
            break;
    }
    run.Finish();
    return run.Report();
}

TDocumentSize TEditRun::Size()
{
    TDocumentSize size;
    AddDocumentSize(FEditor->EditData(), size);
    return size;
}

TSnapshot TEditRun::Snapshot()
{
    TSnapshot snapshot;
    snapshot.DVF = Bytes([this](QIODevice &out) { return FEditor->SaveDVFToStream(out, false); });
    snapshot.RTF = Bytes([this](QIODevice &out) { return FEditor->SaveRTFToStream(out, false); });
    AppendItems(FEditor->EditData(), 0, snapshot.Items);
    return snapshot;
}

bool TEditRun::LaysOut(const char *when)
{
    try {
        if (const std::string misfit = ParagraphMisfit(FEditor->EditData()); !misfit.empty())
            Fail(std::string(when) + ": the paragraphs are inconsistent: " + misfit);
        // What the edits laid out piece by piece must be what a full layout gives.
        const std::string edited = LayoutText(FEditor->EditData());
        FEditor->Format();
        RunPostedEvents();
        if (const std::string difference = bvtest::FirstDifference(
                QByteArray::fromStdString(LayoutText(FEditor->EditData())), QByteArray::fromStdString(edited));
            !difference.empty())
            Fail(std::string(when) + ": the layout differs from a full layout (full, then edited) " + difference);
        Snapshot();
    } catch (const std::exception &error) {
        Fail(std::string(when) + ": the document does not lay out: " + error.what());
    }
    return !Failed();
}

void TEditRun::Key(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    dv::TCustomDocViewEdit &target = Innermost();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    RunPostedEvents();
    // The press may have closed the editor it went to.
    dv::TCustomDocViewEdit &after = Innermost();
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&after, &release);
}

dv::TCustomDocViewEdit &TEditRun::Innermost()
{
    return FEditor->GetInnermostEditor();
}

std::vector<dv::TDVTableItemInfo *> TEditRun::Tables()
{
    std::vector<dv::TDVTableItemInfo *> tables;
    dv::TDVEditDVData &data = FEditor->EditData();
    for (int i = 0; i < data.GetItemCount(); ++i)
        if (auto *table = dynamic_cast<dv::TDVTableItemInfo *>(data.GetItem(i)))
            tables.push_back(table);
    return tables;
}

dv::TDVTableItemInfo *TEditRun::PickTable(uint16_t param)
{
    const std::vector<dv::TDVTableItemInfo *> tables = Tables();
    return tables.empty() ? nullptr : tables[param % tables.size()];
}

void TEditRun::CloseCellEditors()
{
    for (int guard = 0; guard < 16 && FEditor->ActiveCellEditor() != nullptr; ++guard) {
        FEditor->DestroyInplaceEditor();
        RunPostedEvents();
    }
    if (FEditor->ActiveCellEditor() != nullptr)
        Fail("the cell editor does not close");
}

int TEditRun::OpenEditorDepth() const
{
    int depth = 0;
    for (const dv::TCustomDocViewEdit *editor = FEditor.get();
         editor != nullptr && editor->ActiveCellEditor() != nullptr; editor = editor->ActiveCellEditor())
        ++depth;
    return depth;
}

void TEditRun::RunPostedEvents()
{
    // Handlers of posted events post more: an undo handed on by a closing cell editor, and an undo or redo that
    // reaches into a table in a cell opens the next cell's editor and posts the step to it. At least two
    // rounds, and more while a round opens deeper editors.
    int depth = OpenEditorDepth();
    for (int round = 0; round < MaxEventRounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const int reached = std::exchange(depth, OpenEditorDepth());
        if (round > 0 && depth <= reached)
            return;
    }
}

} // namespace dv_run
