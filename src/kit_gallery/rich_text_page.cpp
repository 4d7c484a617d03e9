/*
 * Shows one rich text document in an editor, a viewer and a print preview, and prints it. The
 * editor holds the document; a change there marks the copy as stale, and FollowEditor later passes
 * the text through a DVF stream to the viewer. FPrint lays out the viewer's document for the
 * preview, while printing runs a second job on the same source. The copy is renewed when a tab
 * other than the editor comes up, when a document is loaded behind such a tab, and before
 * printing. FPageLayout carries paper and margins between the preview, the print dialog and the
 * printer.
 */
#include "rich_text_page.h"

#include "platform/dialogs.h"
#include "platform/print_dialogs.h"
#include "rich_text_sample.h"
#include "richtext/model/document/document_settings.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/format/jump_info.h"
#include "richtext/view/print/rtf_page_layout.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace gallery {

namespace {

// The preview lays pages out at 150 pixels per inch.
constexpr int kSheetDpi = 150;
// A document that does not say on which paper it prints gets an A4 sheet with margins of three quarters of an
// inch.
constexpr double kMarginPoints = 54;

// The starting point for the sample, for DVF files and for what an RTF file leaves out, so that
// paper chosen for an earlier document does not carry over to the next one.
QPageLayout DefaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints), QPageLayout::Point);
}

// The margins of layout in pixels of a device of dpi pixels per inch.
dv::TDVPageMargins PageMargins(const QPageLayout &layout, int dpi)
{
    // The same layout gives other numbers on another device: 54 points are 54 / 72 * 600 = 450
    // pixels at 600 pixels per inch. The initialiser relies on the order left, top, right, bottom.
    const QMargins margins = layout.marginsPixels(dpi);
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

// An entry of the zoom box. Percent counts just with zmPercent; the two modes that fit the page
// carry 0, which is not read.
struct TZoomChoice
{
    const char *Caption;
    dv::TDVZoomMode Mode;
    int Percent;
};

// The position here is also the index in the zoom box. PreviewBar fills the box in this order, and
// both its handler and UpdateZoomBox convert between the two without a lookup.
constexpr std::array<TZoomChoice, 6> kZoomChoices = {{
    {"Whole page", dv::zmWholePage, 0},
    {"Page width", dv::zmPageWidth, 0},
    {"50 %", dv::zmPercent, 50},
    {"75 %", dv::zmPercent, 75},
    {"100 %", dv::zmPercent, 100},
    {"200 %", dv::zmPercent, 200},
}};

// Parts of the screenshot names. Grab uses the tab number as the index, so the order must be that
// of the TTab values.
constexpr std::array<const char *, 3> kTabNames = {"editor", "viewer", "preview"};

} // namespace

RichTextPage::RichTextPage(QWidget *parent) : QWidget(parent), FPageLayout(DefaultPageLayout())
{
    setObjectName(QStringLiteral("RichTextPage"));
    // The device and its font get the same resolution as the sheet in LayOutPreview, so text and
    // paper are measured in the same pixels.
    FDevice.SetPixelsPerInch(kSheetDpi, kSheetDpi);
    FDevice.Font().PixelsPerInch = kSheetDpi;
    FSheet.fill(Qt::white);

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("RichTextTabs"));
    FEditor = new kit::TnoltDocViewEdit(FTabs);
    FEditor->setObjectName(QStringLiteral("DocViewEdit"));
    FViewer = new kit::TnoltDocView(FTabs);
    FViewer->setObjectName(QStringLiteral("DocView"));
    FPreview = new kit::TnoltDVPrintPreview(FTabs);
    FPreview->setObjectName(QStringLiteral("DVPrintPreview"));
    auto *previewPane = new QWidget(FTabs);
    auto *previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(PreviewBar());
    previewLayout->addWidget(FPreview, 1);
    FTabs->addTab(FEditor, QStringLiteral("Editor"));
    FTabs->addTab(FViewer, QStringLiteral("Viewer"));
    FTabs->addTab(previewPane, QStringLiteral("Print preview"));
    // The editor tab shows the original and needs no copy. For the others FollowEditor returns at
    // once when nothing has changed since the last copy.
    connect(FTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != tabEditor)
            FollowEditor();
    });

    auto *print = new QAction(QStringLiteral("Print..."), this);
    print->setObjectName(QStringLiteral("PrintAction"));
    print->setShortcut(QKeySequence::Print);
    // Ctrl+P prints while the page shows, wherever the focus is in its window.
    print->setShortcutContext(Qt::WindowShortcut);
    connect(print, &QAction::triggered, this, [this] { PrintDocument(); });
    // Without this the action would belong to no widget and its shortcut would not fire.
    addAction(print);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar());
    layout->addWidget(FTabs, 1);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("RichTextStatus"));
    layout->addWidget(FStatus);

    // These two come last, because loading the sample updates the undo buttons, the status label
    // and the controls, all created above.
    SetUpControls();
    LoadSample();
}

// Left to the QWidget base class, the tabs would be deleted after the members of this class, and
// the controls would hold pointers to a style sheet and a print job already gone.
RichTextPage::~RichTextPage()
{
    // The controls use the style sheet and the print job until they are gone.
    delete FTabs;
}

QWidget *RichTextPage::Toolbar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto *open = new QPushButton(QStringLiteral("Open RTF or DVF..."), bar);
    connect(open, &QPushButton::clicked, this, [this] {
        const QString fileName =
            bv::platform::AppDialogs().GetOpenFileName(this, QStringLiteral("Open a document"), FLastFolder,
                                                       QStringLiteral("Documents (*.rtf *.dvf);;All files (*)"));
        // An empty name means that no file was chosen; the current document then stays.
        if (!fileName.isEmpty())
            OpenFile(fileName);
    });
    auto *sample = new QPushButton(QStringLiteral("Sample"), bar);
    connect(sample, &QPushButton::clicked, this, [this] { LoadSample(); });
    auto *print = new QPushButton(QStringLiteral("Print..."), bar);
    print->setObjectName(QStringLiteral("PrintButton"));
    connect(print, &QPushButton::clicked, this, [this] { PrintDocument(); });
    FUndo = new QPushButton(QStringLiteral("Undo"), bar);
    FUndo->setObjectName(QStringLiteral("UndoButton"));
    connect(FUndo, &QPushButton::clicked, this, [this] {
        FEditor->Undo();
        // An undo can leave nothing more to undo and gives something to redo, so both buttons are
        // checked again.
        UpdateButtons();
    });
    FRedo = new QPushButton(QStringLiteral("Redo"), bar);
    FRedo->setObjectName(QStringLiteral("RedoButton"));
    connect(FRedo, &QPushButton::clicked, this, [this] {
        FEditor->Redo();
        UpdateButtons();
    });
    for (QPushButton *button : {open, sample, print, FUndo, FRedo}) {
        button->setFocusPolicy(Qt::NoFocus); // the editor keeps the caret
        row->addWidget(button);
    }
    row->addStretch();
    return bar;
}

QWidget *RichTextPage::PreviewBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("Zoom:"), bar));
    FZoom = new QComboBox(bar);
    FZoom->setObjectName(QStringLiteral("ZoomBox"));
    for (const TZoomChoice &choice : kZoomChoices)
        FZoom->addItem(QString::fromLatin1(choice.Caption));
    // Qt sends activated for a choice by the user but not for setCurrentIndex, so UpdateZoomBox
    // can set the box without starting this handler. "75 %" has index 3 and sets the mode first,
    // then 75; "Page width" sets just the mode.
    connect(FZoom, &QComboBox::activated, this, [this](int index) {
        const TZoomChoice &choice = kZoomChoices.at(static_cast<size_t>(index));
        FPreview->SetZoomMode(choice.Mode);
        if (choice.Mode == dv::zmPercent)
            FPreview->SetZoomPercent(choice.Percent);
    });
    row->addWidget(FZoom);
    auto *previous = new QPushButton(QStringLiteral("< Page"), bar);
    auto *next = new QPushButton(QStringLiteral("Page >"), bar);
    FPage = new QLabel(bar);
    FPage->setObjectName(QStringLiteral("PageLabel"));
    connect(previous, &QPushButton::clicked, this, [this] {
        // Pages count from 1. On the first page the click changes nothing, and the other button
        // stops in the same way at the last page.
        if (FPreview->PageNo() > 1)
            FPreview->SetPageNo(FPreview->PageNo() - 1);
        // Needed here because the preview is hooked up to report zoom changes, not page changes.
        UpdatePageLabel();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (FPreview->PageNo() < FPreview->GetPageCount())
            FPreview->SetPageNo(FPreview->PageNo() + 1);
        UpdatePageLabel();
    });
    auto *print = new QPushButton(QStringLiteral("Print..."), bar);
    print->setObjectName(QStringLiteral("PreviewPrintButton"));
    connect(print, &QPushButton::clicked, this, [this] { PrintDocument(); });
    row->addWidget(previous);
    row->addWidget(FPage);
    row->addWidget(next);
    row->addStretch();
    row->addWidget(print);
    return bar;
}

void RichTextPage::SetUpControls()
{
    // Both controls point to the one FStyle, which therefore must outlive them. The options are
    // added with |= so that those already set remain.
    for (dv::TCustomDocView *control :
         {static_cast<dv::TCustomDocView *>(FEditor), static_cast<dv::TCustomDocView *>(FViewer)}) {
        control->Options |= dv::dvoTagsArePChars | dv::dvoShowCheckpoints;
        // The viewer's copy and saved files carry the styles they use.
        control->DVFOptions |= dv::dvfoSaveTextStyles | dv::dvfoSaveParaStyles;
        control->SetStyle(&FStyle);
    }
    // Links keep their targets in their string tags, read from and written to files.
    FEditor->OnReadHyperlink = [](dv::TCustomDocView *, const QByteArray &target, const QByteArray &, int, int &,
                                  dv::TDVTag &itemTag, QByteArray &) { itemTag = dv::TDVTag::FromString(target); };
    // The counterpart of the reader above: the target goes out as the tag's text, and a tag
    // without text gives an empty target.
    FEditor->OnWriteHyperlink = [](dv::TCustomDocView *, int, dv::TCustomDVData *document, int itemNo, int,
                                   QByteArray &target, QByteArray &) {
        const dv::TDVTag &tag = document->GetItem(itemNo)->Tag();
        target = tag.Text.value_or(QByteArray());
    };
    // The viewer takes over this handler through AssignEvents below, so the sender tells which of
    // the two was clicked.
    FEditor->OnJump = [this](dv::TCustomDocView *sender, int id) {
        SetStatus(
            QStringLiteral("Link in the %1: %2")
                .arg(sender == FEditor ? QStringLiteral("editor") : QStringLiteral("viewer"), LinkTarget(*sender, id)));
    };
    // Copying the document at every change would be costly, so a change just sets the mark and
    // FollowEditor does the work when a copy is needed.
    FEditor->OnChange = [this](dv::TCustomDocViewEdit *) {
        FStale = true;
        UpdateButtons();
    };
    // An opened RTF file brings the fonts, paragraph styles and lists it uses, so it shows as
    // its writer showed it rather than in the nearest styles of the sample.
    FEditor->GetRTFReadProperties().TextStyleMode = dv::dvrsAddIfNeeded;
    FEditor->GetRTFReadProperties().ParaStyleMode = dv::dvrsAddIfNeeded;
    // Text that the file's code page cannot hold (Greek in a Western file) comes in as Unicode.
    FEditor->GetRTFReadProperties().UnicodeMode = dv::dvruMixed;
    // The viewer shares the editor's reading and link events.
    FViewer->AssignEvents(*FEditor);
    // Runs for changes from the zoom box as well as for those made in the preview, so box and
    // label keep to the zoom in force.
    FPreview->OnZoomChanged = [this](dv::TCustomDVPrintPreview *) {
        UpdateZoomBox();
        UpdatePageLabel();
    };
}

void RichTextPage::LoadSample()
{
    // Both controls are emptied before the style sheet is set up anew, because they share it and
    // their items refer to its styles.
    FEditor->Clear();
    FViewer->Clear();
    SetUpSampleStyle(FStyle);
    FillSampleDocument(FEditor->DVData());
    FEditor->Format();
    // No file name means that PrintDocument suggests no PDF name.
    FDocumentFile.clear();
    FPageLayout = DefaultPageLayout();
    TakeNewDocument(QStringLiteral("The sample document"));
}

void RichTextPage::TakeNewDocument(const QString &status)
{
    // Filling or loading is not an edit: the user cannot undo back into the previous document, and
    // the new one counts as unmodified.
    FEditor->ClearUndo();
    FEditor->Modified = false;
    FStale = true;
    // With another tab in front no tab change will follow to renew the copy, so it is done here.
    // In the editor tab it waits until it is needed.
    if (FTabs->currentIndex() != tabEditor)
        FollowEditor();
    UpdateButtons();
    SetStatus(status);
}

// Returns an empty string on success, otherwise the error text, which also goes to the status
// line. The folder, the document name and the page layout change just on success.
QString RichTextPage::OpenFile(const QString &fileName)
{
    QFile file(fileName);
    QString error;
    bool rtf = false;
    if (!file.open(QIODevice::ReadOnly))
        error = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
    else {
        // The buffer reads from content without owning it, so content has to live as long as the
        // buffer.
        QByteArray content = file.readAll();
        QBuffer buffer(&content);
        buffer.open(QIODevice::ReadOnly);
        // The first bytes choose the loader, not the file's suffix: a file named letter.dvf that
        // begins with {\rtf is read as RTF.
        rtf = content.startsWith("{\\rtf");
        const bool loaded = rtf ? FEditor->LoadRTFFromStream(buffer) : FEditor->LoadDVFFromStream(buffer);
        if (!loaded)
            error = QStringLiteral("%1 is not a readable %2 file")
                        .arg(fileName, rtf ? QStringLiteral("RTF") : QStringLiteral("DVF"));
    }
    // A loader that refused the file left the document as it was.
    FEditor->Format();
    // Leaves before the fields below change, so the page keeps the name and paper of the document
    // it still shows.
    if (!error.isEmpty()) {
        SetStatus(error);
        return error;
    }
    FLastFolder = QFileInfo(fileName).absolutePath();
    FDocumentFile = fileName;
    // An RTF file says on which paper it prints (what it leaves out is the default's); the native format does not.
    FPageLayout = rtf ? dv::RTFPageLayout(FEditor->GetRTFReadProperties().DocProperties, DefaultPageLayout())
                      : DefaultPageLayout();
    TakeNewDocument(QFileInfo(fileName).fileName());
    return {};
}

// A change of tab sends currentChanged, which renews the copy for the viewer and the preview.
// Asking for the tab already in front sends nothing.
void RichTextPage::ShowTab(TTab tab)
{
    FTabs->setCurrentIndex(tab);
}

void RichTextPage::PrintDocument()
{
    // Comes first because the job prints the viewer's document and the dialog is given the page
    // count of FPrint; both would lag behind the editor.
    FollowEditor();
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts with the document's paper and margins.
    printer.setPageLayout(FPageLayout);
    // Printing to a file offers a PDF named after the document, beside it.
    const QFileInfo document(FDocumentFile);
    // completeBaseName drops just the last suffix: report.v2.rtf gives report.v2.pdf in the same
    // folder.
    const QString pdf = FDocumentFile.isEmpty()
                            ? QString()
                            : document.dir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    if (!bv::platform::AppPrintDialogs().Print(this, printer, pdf, FPrint.PagesCount()))
        return;
    // The paper and margins chosen in the dialog are the document's from now on, in the preview too.
    const bool newLayout = !printer.pageLayout().isEquivalentTo(FPageLayout);
    FPageLayout = printer.pageLayout();
    if (newLayout)
        LayOutPreview();
    // Measured at the printer's resolution, not at the preview's 150 pixels per inch.
    const dv::TDVPageMargins margins = PageMargins(FPageLayout, printer.resolution());
    // The job places the text itself: the margins are measured from the paper's edges.
    printer.setFullPage(true);
    // Without a page range the job gets 1 and 0, where 0 as the last page stands for the end of
    // the document.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range ? printer.toPage() : 0;
    dv::TDVPrint job;
    // A job of its own, so that the layout at the printer's resolution leaves the pages of FPrint,
    // which the preview shows, as they are.
    job.AssignSource(*FViewer);
    const bool printed = job.Print(printer, margins, first, last) && printer.printerState() != QPrinter::Error;
    // A range may reach past the end: pages 2 to 9 of a document of 5 count as min(9, 5) - 2 + 1 =
    // 4. Without a range it is 5 - 1 + 1 = 5.
    const int shown = last > 0 ? std::min(last, job.PagesCount()) - first + 1 : job.PagesCount() - first + 1;
    if (!printed)
        SetStatus(QStringLiteral("The document could not be printed"));
    else if (printer.outputFileName().isEmpty())
        SetStatus(QStringLiteral("Printed %1 page(s)").arg(shown));
    else
        SetStatus(QStringLiteral("Printed %1 page(s) to %2").arg(shown).arg(printer.outputFileName()));
}

// Brings the viewer, FPrint and the preview up to the editor's state. The order is fixed: save,
// detach the job, replace the items, format, attach the job, lay out the pages.
void RichTextPage::FollowEditor()
{
    if (!FStale)
        return;
    FStale = false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FEditor->SaveDVFToStream(buffer, false);
    // Closing and opening again puts the position back to the start, so the viewer reads what was
    // just written.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    // The print job lets go of the viewer's items before they are replaced.
    FPrint.AssignSource(*FViewer);
    FViewer->Clear();
    if (!FViewer->LoadDVFFromStream(buffer))
        SetStatus(QStringLiteral("The viewer could not read the editor's document"));
    FViewer->Format();
    // Attached again now that the viewer has its new, formatted items; LayOutPreview builds the
    // pages from them.
    FPrint.AssignSource(*FViewer);
    LayOutPreview();
}

void RichTextPage::LayOutPreview()
{
    // The whole sheet including its margins, about 1240 x 1754 pixels for A4 in portrait. The
    // margins go to FormatPages separately.
    const QRect sheet = FPageLayout.fullRectPixels(kSheetDpi);
    FPrint.FormatPages(FDevice, sheet.width(), sheet.height(), PageMargins(FPageLayout, kSheetDpi));
    FPreview->SetDVPrint(&FPrint);
    // The document may have become shorter: with page 7 in view and 3 pages left, the preview goes
    // back to page 1.
    if (FPreview->PageNo() > FPreview->GetPageCount())
        FPreview->SetPageNo(1);
    FPreview->viewport()->update();
    UpdatePageLabel();
}

void RichTextPage::UpdateButtons()
{
    // An action of 0 means that there is no step to take back or repeat.
    FUndo->setEnabled(FEditor->UndoAction() != 0);
    FRedo->setEnabled(FEditor->RedoAction() != 0);
}

void RichTextPage::UpdatePageLabel()
{
    // Reads for instance "2 of 5, 75 %".
    FPage->setText(QStringLiteral("%1 of %2, %3 %")
                       .arg(FPreview->PageNo())
                       .arg(FPreview->GetPageCount())
                       .arg(FPreview->ZoomPercent()));
}

void RichTextPage::UpdateZoomBox()
{
    // The zoom also changes without the box (a click on the page switches it): the box shows the
    // choice in force, or the percentage when no choice of the list gives it.
    const auto shown = std::find_if(kZoomChoices.begin(), kZoomChoices.end(), [this](const TZoomChoice &choice) {
        // A fitting mode matches whatever percentage it results in; zmPercent needs the same
        // number as well. A zoom of 60 percent thus matches no entry.
        return choice.Mode == FPreview->ZoomMode() &&
               (choice.Mode != dv::zmPercent || choice.Percent == FPreview->ZoomPercent());
    });
    if (shown == kZoomChoices.end())
        FZoom->setPlaceholderText(QStringLiteral("%1 %").arg(FPreview->ZoomPercent()));
    // The index -1 selects nothing, and just then does the box show the placeholder text set
    // above.
    FZoom->setCurrentIndex(shown == kZoomChoices.end() ? -1 : static_cast<int>(shown - kZoomChoices.begin()));
}

void RichTextPage::SetStatus(const QString &text)
{
    FStatus->setText(text);
}

QString RichTextPage::Status() const
{
    return FStatus->text();
}

// Finds the jump with this id, goes from its drawn piece to the item it belongs to and reads the
// target from the item's tag as UTF-8. An unknown id or a tag without text gives an empty string.
QString RichTextPage::LinkTarget(dv::TCustomDocView &control, int id)
{
    const dv::TDVJumpList &jumps = control.DVData().Interaction().JumpList;
    for (int i = 0; i < jumps.Count(); ++i) {
        const dv::TDVJumpInfo &jump = *jumps.Items(i);
        if (jump.Id != id || jump.Document == nullptr)
            continue;
        const int itemNo = jump.Document->DrawItem(jump.DrawItemNo).ItemNo;
        return QString::fromUtf8(jump.Document->GetItem(itemNo)->Tag().Text.value_or(QByteArray()));
    }
    return {};
}

// Showing a tab also renews its copy through currentChanged, so the pictures show the editor's
// current document. The tab that was in front comes back at the end.
void RichTextPage::Grab(const QDir &dir, const QString &mode)
{
    const int shown = FTabs->currentIndex();
    for (int tab = tabEditor; tab <= tabPreview; ++tab) {
        ShowTab(static_cast<TTab>(tab));
        // Lets the layout and the painting of the new tab finish before the grab.
        QCoreApplication::processEvents();
        grab().save(dir.filePath(
            QStringLiteral("rich-text-%1-%2.png").arg(QLatin1String(kTabNames.at(static_cast<size_t>(tab))), mode)));
    }
    FTabs->setCurrentIndex(shown);
}

} // namespace gallery
