#pragma once

// The gallery's "Rich text" page: one document in the kit's three rich-text hosts.

#include "kit/nolt_doc_view.h"
#include "kit/nolt_doc_view_edit.h"
#include "kit/nolt_print_preview.h"
#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/print/print_job.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QWidget>

class QComboBox;
class QDir;
class QLabel;
class QPushButton;
class QTabWidget;

namespace gallery {

// The editor holds the document; the viewer shows a copy of it (taken in the native format whenever the
// viewer's or the preview's tab is shown after a change), and the print preview shows the viewer's
// document laid out on the page's paper: an opened RTF file's own paper, orientation and margins where it gives
// them, else A4 portrait with margins of three quarters of an inch. The three share one style sheet. Above the tabs:
// opening a file, loading the sample again, undo and redo, printing ("Print...", Ctrl+P, also above the preview), the
// preview's zoom and page, and a status line (the file shown, a clicked link's target, what was printed, or what went
// wrong).
class RichTextPage : public QWidget
{
public:
    enum TTab { tabEditor, tabViewer, tabPreview };

    explicit RichTextPage(QWidget *parent = nullptr);
    ~RichTextPage() override;

    // Replaces the document with the sample (and the style sheet with the sample's).
    void LoadSample();
    // Replaces the document with a file's: RTF when the file starts with "{\rtf", else the native format.
    // Empty on success; otherwise what went wrong, the page keeping the document it had.
    QString OpenFile(const QString &fileName);

    void ShowTab(TTab tab);
    // Prints the document through the print dialog, which starts on the preview's paper, orientation and
    // margins: on the paper, margins and pages chosen there (the preview takes the paper and margins chosen);
    // printing to a file offers a PDF named after the opened document, beside it. The status line says what was
    // printed, or that nothing could be.
    void PrintDocument();
    // Saves a picture of the page with each tab shown as rich-text-<tab>-<mode>.png in dir.
    void Grab(const QDir &dir, const QString &mode);

    kit::TnoltDocViewEdit &Editor() const { return *FEditor; }
    kit::TnoltDocView &Viewer() const { return *FViewer; }
    kit::TnoltDVPrintPreview &Preview() const { return *FPreview; }
    QString Status() const;
    // The paper, orientation and margins the document is laid out on.
    const QPageLayout &PageLayout() const { return FPageLayout; }

private:
    QWidget *Toolbar();
    QWidget *PreviewBar();
    // The shared settings and events of the editor (passed on to the viewer with AssignEvents).
    void SetUpControls();
    // The viewer takes the editor's document and the print job lays it out, when the editor changed since.
    void FollowEditor();
    // The print job lays the viewer's document out on the page layout for the preview.
    void LayOutPreview();
    // Makes the editor's freshly loaded document the page's: no undo history, unmodified, shown in every tab.
    void TakeNewDocument(const QString &status);
    void UpdateButtons();
    void UpdatePageLabel();
    void UpdateZoomBox();
    void SetStatus(const QString &text);
    // The target of the link with the jump id in the control's document (empty when none).
    static QString LinkTarget(dv::TCustomDocView &control, int id);

    dv::TDVStyle FStyle;
    kit::TnoltDocViewEdit *FEditor = nullptr;
    kit::TnoltDocView *FViewer = nullptr;
    kit::TnoltDVPrintPreview *FPreview = nullptr;
    QTabWidget *FTabs = nullptr;
    QPushButton *FUndo = nullptr;
    QPushButton *FRedo = nullptr;
    QComboBox *FZoom = nullptr;
    QLabel *FPage = nullptr;
    QLabel *FStatus = nullptr;
    // The folder of the document last opened, where the Open dialog starts; empty before the first.
    QString FLastFolder;
    // The file of the document shown; empty for the sample.
    QString FDocumentFile;
    // The editor changed since the viewer took its document.
    bool FStale = true;

    // The page the document is laid out on.
    QPageLayout FPageLayout;
    // The print job lays the preview's pages out at 150 pixels per inch (this canvas measures for it).
    QImage FSheet{1, 1, QImage::Format_RGB32};
    QPainter FSheetPainter{&FSheet};
    bv::platform::Canvas FDevice{&FSheetPainter, bv::platform::TextMetricsSource::Qt};
    dv::TDVPrint FPrint;
};

} // namespace gallery
