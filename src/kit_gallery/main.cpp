// kit-gallery: every control of the kit in one window, for reviewers. Switch the base colour
// between the default blue and Windows style to see both kinds of drawing.
//   kit-gallery [--windows-style] [--message <kind>] [--picker] [--open <file>] [--grab <folder>]
//               [--theme-demo [--scene <scene>]]
// --message opens the box of one kind (warning, error, information, confirmation) at start.
// --picker opens the date picker with its month selector at start.
// --open loads an RTF or DVF file into the "Rich text" page (three rich-text controls over one document) and
// shows that page; a file it cannot read or load ends the program at once with exit code 1.
// --grab saves the window, each kind of message box and the rich-text page's tabs as PNG files into the
// folder and quits.
// --theme-demo shows a main window in the "NoltGray" toolbar and menu theme instead; --scene
// then floats a toolbar and opens the File menu ("menu"), the Theme drop-down ("dropdown") or
// nothing more ("float").

#include "dates_and_buttons.h"
#include "kit/ex_splitter.h"
#include "kit/kit_draw.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/kit_style.h"
#include "kit/kit_theme_registry.h"
#include "kit/message_dialog.h"
#include "kit/noltgray_style.h"
#include "kit/sub_scroll_bar.h"
#include "kit/win_magnet_form.h"
#include "panels_and_edits_section.h"
#include "platform/message_service.h"
#include "platform/sys_color.h"
#include "rich_text_page.h"
#include "scroll_bars_section.h"
#include "theme_demo_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCommandLineParser>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cstdio>

namespace {

using namespace kit;
using bv::TColor;
using bv::platform::TMessageButtons;
using bv::platform::TMessageKind;

QString ColorText(TColor color)
{
    if (bv::IsSystemColor(color))
        return QStringLiteral("sys %1").arg(bv::SystemColorIndexOf(color));
    return QStringLiteral("%1").arg(static_cast<uint32_t>(color) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// One palette slot: a framed colour box with the slot's name and stored value.
class Swatch : public QWidget
{
public:
    Swatch(TKitColor slot, QWidget *parent) : QWidget(parent), FSlot(slot) { setFixedSize(196, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect box(0, 3, 36, 24);
        KitDrawFrame(painter, box, KitColor(kcBtnShadow), KitColor(kcBtnHighlight));
        KitFillRect(painter, box.adjusted(1, 1, -1, -1), KitColor(FSlot));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(42, 0, width() - 42, height()), Qt::AlignVCenter,
                         QStringLiteral("%1\n%2").arg(QLatin1String(KitColorName(FSlot)), ColorText(KitColor(FSlot))));
    }

private:
    TKitColor FSlot;
};

// The shared drawing helpers side by side: frames, the edit border, arrows and a gradient.
class HelperSampler : public QWidget
{
public:
    explicit HelperSampler(QWidget *parent) : QWidget(parent) { setFixedSize(360, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        KitDrawFrame(painter, QRect(0, 4, 36, 36), KitColor(kcBtnHighlight), KitColor(kc3DDkShadow));
        KitDrawFrame(painter, QRect(44, 4, 36, 36), KitColor(kc3DDkShadow), KitColor(kcBtnHighlight));
        KitFillRect(painter, QRect(88, 4, 80, 36), KitColor(kcWindow));
        KitDrawEditBorder(painter, QRect(88, 4, 80, 36));
        for (int direction = kadLeft; direction <= kadDown; ++direction)
            KitDrawArrow(painter, QRect(176 + direction * 24, 12, 20, 20), direction, KitColor(kcWindowText));
        KitGradientFill(painter, QRect(276, 4, 84, 36), KitColor(kcBtnHighlight), KitColor(kcBtnFaceDark), true);
    }
};

QLabel *Pane(const QString &text, QWidget *parent)
{
    auto *pane = new QLabel(text, parent);
    pane->setAlignment(Qt::AlignCenter);
    pane->setWordWrap(true);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setAutoFillBackground(true);
    pane->setBackgroundRole(QPalette::Base);
    return pane;
}

struct MessageSample
{
    TMessageKind kind;
    TMessageButtons buttons;
    const char *routine;
    const char *text;
};

const std::array<MessageSample, 4> kMessageSamples = {{
    {bv::platform::mkWarning, TMessageButtons::YesNo, "AskYesNo",
     "The item list of this folder is not empty. Do you want to delete the folder with all its items?"},
    {bv::platform::mkError, TMessageButtons::Ok, "ShowMessageBox", "The password you entered was incorrect."},
    {bv::platform::mkInformation, TMessageButtons::Ok, "ShowMessageBox",
     "Brimvane has saved the password file. A backup of the previous version was kept beside it with the "
     "extension \".bak\", so an earlier state can still be restored if something went wrong while saving."},
    {bv::platform::mkConfirmation, TMessageButtons::YesNoCancel, "AskYesNoCancel",
     "Do you want to save changes to untitled.bvf"},
}};

bv::platform::MessageRequest RequestOf(const MessageSample &sample)
{
    return {sample.kind, sample.buttons, QString::fromUtf8(sample.text),
            QStringLiteral("::/Application Dialog Messages\\Incorrect Password.htm")};
}

class GalleryWindow : public TWinMagnetForm
{
public:
    GalleryWindow() : TWinMagnetForm(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("KitGallery"));
        setWindowTitle(QStringLiteral("Brimvane kit gallery"));
        // The gallery is taller than many screens: it scrolls inside the window.
        auto *content = new QWidget(this);
        content->setObjectName(QStringLiteral("GalleryContent"));
        auto *layout = new QVBoxLayout(content);
        layout->addLayout(BaseColorSwitch());
        layout->addWidget(PaletteGroup());
        auto *lower = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(HelpersGroup());
        left->addWidget(MessagesGroup());
        left->addWidget(gallery::DatesAndButtonsGroup(this));
        left->addStretch();
        lower->addLayout(left);
        auto *right = new QVBoxLayout;
        QGroupBox *splitters = SplitterGroup();
        splitters->setMinimumHeight(170);
        right->addWidget(splitters, 1);
        right->addWidget(gallery::PanelsAndEditsSection(this));
        right->addWidget(gallery::KitStyleSection(this));
        lower->addLayout(right, 1);
        layout->addLayout(lower, 1);
        layout->addWidget(gallery::ScrollBarsSection(this));
        auto *scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setWidget(content);
        new TnoltSubScrollBar(scroller, TScrollHostKind::ListView); // the gallery scrolls with kit bars too
        FPages = new QTabWidget(this);
        FPages->setDocumentMode(true);
        FPages->addTab(scroller, QStringLiteral("Controls"));
        FRichText = new gallery::RichTextPage(FPages);
        FPages->addTab(FRichText, QStringLiteral("Rich text"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(FPages);
    }

    // Everything the controls page shows, also the part scrolled out of sight.
    QWidget *Content() const { return findChild<QWidget *>(QStringLiteral("GalleryContent")); }
    gallery::RichTextPage &RichText() const { return *FRichText; }
    void ShowControls() { FPages->setCurrentIndex(0); }
    void ShowRichText() { FPages->setCurrentWidget(FRichText); }

    // The whole gallery where the screen has room for it, else as much as fits.
    void FitToScreen()
    {
        const QSize wanted(Content()->minimumSizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                           Content()->sizeHint().height());
        const QRect available = screen()->availableGeometry();
        resize(wanted.boundedTo(available.size() - QSize(40, 60)));
        move(available.topLeft() + QPoint(20, 20));
    }

private:
    QTabWidget *FPages = nullptr;
    gallery::RichTextPage *FRichText = nullptr;

    QLayout *BaseColorSwitch()
    {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Base colour:"), this));
        auto *group = new QButtonGroup(this);
        const std::array<std::pair<QString, TColor>, 2> choices = {
            {{QStringLiteral("Nolt Default Blue"), KitDefaultBlue},
             {QStringLiteral("Windows Style"), KitWindowsStyle}}};
        for (const auto &[caption, base] : choices) {
            auto *radio = new QRadioButton(caption, this);
            radio->setChecked(KitColor(kcBtnFace) == base);
            group->addButton(radio);
            row->addWidget(radio);
            connect(radio, &QRadioButton::toggled, this, [base = base](bool on) {
                if (on)
                    KitChangeBaseColor(base);
            });
        }
        row->addStretch();
        return row;
    }

    QGroupBox *PaletteGroup()
    {
        auto *box = new QGroupBox(QStringLiteral("Palette (32 slots)"), this);
        box->setObjectName(QStringLiteral("PaletteGroup"));
        auto *grid = new QGridLayout(box);
        constexpr int columns = 4;
        for (int slot = 0; slot < KitColorCount; ++slot)
            grid->addWidget(new Swatch(static_cast<TKitColor>(slot), box), slot % (KitColorCount / columns),
                            slot / (KitColorCount / columns));
        return box;
    }

    QGroupBox *HelpersGroup()
    {
        auto *box = new QGroupBox(QStringLiteral("Drawing helpers"), this);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(new HelperSampler(box));
        return box;
    }

    QGroupBox *MessagesGroup()
    {
        auto *box = new QGroupBox(QStringLiteral("Message boxes"), this);
        auto *layout = new QVBoxLayout(box);
        auto *result = new QLabel(QStringLiteral("Answer: -"), box);
        for (const MessageSample &sample : kMessageSamples) {
            const QString caption =
                QStringLiteral("%1 (%2)").arg(bv::platform::MessageTitle(sample.kind), QLatin1String(sample.routine));
            auto *button = new QPushButton(caption, box);
            connect(button, &QPushButton::clicked, this, [result, &sample] {
                const int answer = bv::platform::Messages().Show(RequestOf(sample));
                result->setText(QStringLiteral("Answer: %1").arg(answer));
            });
            layout->addWidget(button);
        }
        layout->addWidget(result);
        return box;
    }

    QGroupBox *SplitterGroup()
    {
        auto *box = new QGroupBox(QStringLiteral("Splitters with shrink button"), this);
        box->setObjectName(QStringLiteral("SplitterGroup"));
        auto *layout = new QVBoxLayout(box);
        auto *columns = new TExSplitterBox(Qt::Horizontal, box);
        columns->setHandleWidth(9);
        columns->addWidget(Pane(QStringLiteral("Navigator\n(alLeft bar: collapses to the left)"), columns));
        auto *rows = new TExSplitterBox(Qt::Vertical, columns);
        rows->setHandleWidth(9);
        rows->addWidget(Pane(QStringLiteral("Item list"), rows));
        rows->addWidget(Pane(QStringLiteral("Details\n(alBottom bar: collapses downwards)"), rows));
        columns->addWidget(rows);
        columns->setStretchFactor(1, 1);
        columns->Splitter(1)->setObjectName(QStringLiteral("ExSplitterNavigator"));
        rows->Splitter(1)->setObjectName(QStringLiteral("ExSplitterDetails"));
        rows->Splitter(1)->SetAlign(alBottom);
        layout->addWidget(columns);
        return box;
    }
};

// The splitters open, then with both neighbours collapsed by their shrink buttons.
void GrabSplitters(QWidget *group, const QDir &dir, const QString &mode)
{
    group->grab().save(dir.filePath(QStringLiteral("splitters-%1.png").arg(mode)));
    QList<TExSplitter *> bars = group->findChildren<TExSplitter *>();
    bars.removeIf([](const TExSplitter *bar) { return !bar->isVisible(); }); // a splitter's first handle
    for (TExSplitter *bar : bars)
        bar->SetShrunken(true);
    QApplication::processEvents();
    group->grab().save(dir.filePath(QStringLiteral("splitters-shrunken-%1.png").arg(mode)));
    for (TExSplitter *bar : bars)
        bar->SetShrunken(false);
}

void GrabAll(GalleryWindow &window, const QString &folder, const QString &mode)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    window.ShowControls();
    QApplication::processEvents();
    window.Content()->grab().save(dir.filePath(QStringLiteral("gallery-%1.png").arg(mode)));
    const std::array<std::pair<const char *, const char *>, 2> sections = {
        {{"PaletteGroup", "palette"}, {"ScrollBarsSection", "scroll-bars"}}};
    for (const auto &[section, file] : sections)
        window.findChild<QWidget *>(QLatin1String(section))
            ->grab()
            .save(dir.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(file), mode)));
    GrabSplitters(window.findChild<QWidget *>(QStringLiteral("SplitterGroup")), dir, mode);
    gallery::GrabDatesAndButtons(window.findChild<QWidget *>(QStringLiteral("DatesAndButtons")), folder, mode);
    gallery::GrabPanelsAndEdits(&window, folder, mode);
    for (const MessageSample &sample : kMessageSamples) {
        TteDynaMess box;
        box.Prepare(RequestOf(sample));
        box.show();
        QApplication::processEvents();
        const QString name = bv::platform::MessageTitle(sample.kind).toLower();
        box.grab().save(dir.filePath(QStringLiteral("message-%1-%2.png").arg(name, mode)));
        box.done(bv::platform::mrCancel);
    }
    window.ShowRichText();
    window.RichText().Grab(dir, mode);
    window.ShowControls();
}

} // namespace

namespace {

// The demo main window in the toolbar theme; a scene floats the navigator toolbar and opens a
// menu so that one screenshot shows them all.
int RunThemeDemo(QApplication &app, const QString &scene)
{
    ThemeDemoWindow window;
    KitSetMainForm(&window);
    KitApplyColorsToForm(&window);
    window.setGeometry(40, 40, 980, 620);
    window.show();
    // Without a window manager nobody else activates the window once it is mapped.
    QTimer::singleShot(100, &window, [&window] { window.activateWindow(); });
    if (!scene.isEmpty()) {
        QTimer::singleShot(300, &window, [&window] {
            window.FloatNavigatorToolbar(window.mapToGlobal(QPoint(560, 300)));
            // As a user would, go back to the main window, which the floated toolbar took the focus from.
            QTimer::singleShot(200, &window, [&window] { window.activateWindow(); });
        });
        if (scene == QLatin1String("menu"))
            QTimer::singleShot(1500, &window, [&window] {
                window.menuBar()->setActiveAction(window.FileMenu()->menuAction());
                QTimer::singleShot(200, &window, [&window] {
                    const QList<QAction *> actions = window.FileMenu()->actions();
                    window.FileMenu()->setActiveAction(actions.at(2));
                });
            });
        else if (scene == QLatin1String("dropdown"))
            QTimer::singleShot(1500, &window, [&window] { window.ThemeButton()->showMenu(); });
    }
    return app.exec();
}

// --grab and --help show no window: unless a platform is chosen, they run on the offscreen one,
// so that they work without a display (a build machine, a terminal login).
void UseOffscreenWithoutWindows(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--grab" || arg.startsWith("--grab=") || arg == "--help" || arg == "-h" || arg == "--help-all" ||
            arg == "-?") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenWithoutWindows(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kit-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every control of the Brimvane kit in one window."));
    parser.addHelpOption();
    const QCommandLineOption windowsStyle(QStringLiteral("windows-style"), QStringLiteral("Start in Windows style."));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save screenshots into <folder> and quit."),
                                  QStringLiteral("folder"));
    const QCommandLineOption message(QStringLiteral("message"),
                                     QStringLiteral("Open the message box of one <kind> at start."),
                                     QStringLiteral("kind"));
    const QCommandLineOption picker(QStringLiteral("picker"),
                                    QStringLiteral("Open the date picker with its month selector at start."));
    const QCommandLineOption themeDemo(QStringLiteral("theme-demo"),
                                       QStringLiteral("Show a main window in the toolbar and menu theme."));
    const QCommandLineOption scene(QStringLiteral("scene"),
                                   QStringLiteral("With --theme-demo: float a toolbar and open a <scene> (menu, "
                                                  "dropdown, float: nothing more)."),
                                   QStringLiteral("scene"));
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Load an RTF or DVF <file> into the rich-text page and show it."),
                                  QStringLiteral("file"));
    parser.addOptions({windowsStyle, message, picker, open, grab, themeDemo, scene});
    parser.process(app);

    KitSetBaseColor(parser.isSet(windowsStyle) ? KitWindowsStyle : KitDefaultBlue);
    // The program's styles: the toolbar theme on top of the kit's look for the stock controls.
    KitSelectTheme(QString::fromLatin1(NoltGrayStyle::ThemeName), new KitStyle);
    if (parser.isSet(themeDemo))
        return RunThemeDemo(app, parser.value(scene));
    InstallMessageDialogService();

    GalleryWindow window;
    KitSetMainForm(&window);
    KitApplyColorsToForm(&window);
    window.show();
    window.FitToScreen();

    if (parser.isSet(open)) {
        window.ShowRichText();
        const QString error = window.RichText().OpenFile(parser.value(open));
        if (!error.isEmpty()) {
            // A file that cannot be shown ends the program with a failure, so that scripts can tell.
            std::fprintf(stderr, "kit-gallery: %s\n", qPrintable(error));
            return 1;
        }
    }
    if (parser.isSet(message)) {
        for (const MessageSample &sample : kMessageSamples)
            if (bv::platform::MessageTitle(sample.kind).compare(parser.value(message), Qt::CaseInsensitive) == 0)
                QTimer::singleShot(200, &window, [&sample] { bv::platform::Messages().Show(RequestOf(sample)); });
    }
    if (parser.isSet(picker))
        QTimer::singleShot(200, &window, [&window] {
            gallery::OpenPickerWithSelector(window.findChild<QWidget *>(QStringLiteral("DatesAndButtons")));
        });
    if (parser.isSet(grab)) {
        const QString mode = parser.isSet(windowsStyle) ? QStringLiteral("windows") : QStringLiteral("blue");
        QTimer::singleShot(200, &window, [&] {
            GrabAll(window, parser.value(grab), mode);
            QApplication::quit();
        });
    }
    return app.exec();
}
