#include "kit/message_dialog.h"

#include "kit/color_math.h"
#include "kit/icon_picture.h"
#include "kit/kit_draw.h"
#include "kit/message_pictures.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kit {

using namespace bv::platform;

namespace {

constexpr int kClientWidth = 393;
constexpr int kClientHeight = 216;
constexpr int kButtonTop = 185;
constexpr int kYesLeft = 129;
constexpr int kNoLeft = 217;
constexpr int kCancelLeft = 305;
constexpr int kHelpLeft = 7;
constexpr int kBevelTop = 177;
// The designed place of the message; the box grows from it for a longer text.
constexpr QRect kMessageRect(28, 60, 341, 97);
// Room the window frame and title bar take above and below the box on the screen.
constexpr int kWindowFrameHeight = 48;
// Marks a place where a line may break.
constexpr QChar kBreakHere(0x200B);

TteDynaMess::THelpHandler &HelpHandler()
{
    static TteDynaMess::THelpHandler handler;
    return handler;
}

QFont DialogFont(const QString &family, int pixelSize)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    return font;
}

void SetTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The white header of the box, framed like a kit panel with a single border: a one-pixel
// frame shaded from the panel colour, then one in the panel colour itself.
class MessageHeader : public QWidget
{
public:
    explicit MessageHeader(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = rect();
        KitFillRect(painter, r, Color);
        KitDrawFrame(painter, r, ShiftColor(Color, -48), ShiftColor(Color, 32));
        KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), Color, Color);
    }

private:
    static constexpr bv::TColor Color = bv::clWhite;
};

// The text with places to break inside every word wider than width (a path, a long file name),
// so that such a word wraps instead of running out of sight. Words that fit stay whole.
QString BreakableText(const QString &text, const QFontMetrics &metrics, int width)
{
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width) {
            result += word;
        } else {
            // Between characters as a person sees them, never inside one.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
            qsizetype from = 0;
            for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
                if (from > 0)
                    result += kBreakHere;
                result += word.mid(from, to - from);
                from = to;
            }
        }
        while (end < text.size() && text.at(end).isSpace())
            result += text.at(end++);
        start = end;
    }
    return result;
}

} // namespace

TteDynaMess::TteDynaMess(QWidget *owner)
    : TWinMagnetForm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("teDynaMess"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(DialogFont(QStringLiteral("MS Shell Dlg 2"), 11));
    setModal(true);

    auto *panel = new MessageHeader(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, kClientWidth, 53);

    auto makeImage = [panel](const char *name, TMessageKind kind) {
        QLabel *image = new TIconPicture(MessagePicture(kind), MessagePictureSize, panel);
        image->setObjectName(QLatin1String(name));
        image->setGeometry(0, 0, 74, 52);
        image->hide();
        return image;
    };
    ImageInformation = makeImage("ImageInformation", mkInformation);
    ImageError = makeImage("ImageError", mkError);
    ImageExclamation = makeImage("ImageExclamation", mkWarning);
    ImageQuestion = makeImage("ImageQuestion", mkConfirmation);

    LargeLabel = new QLabel(QStringLiteral("Confirmation"), panel);
    LargeLabel->setObjectName(QStringLiteral("LargeLabel"));
    LargeLabel->setGeometry(76, 9, 261, 33);
    LargeLabel->setFont(DialogFont(QStringLiteral("Verdana"), 24));
    LargeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColor(LargeLabel, QColor(255, 128, 0));

    // The message scrolls only when the box, grown to the screen's size, still cannot show it all.
    MessageScroll = new QScrollArea(this);
    MessageScroll->setObjectName(QStringLiteral("MessageScroll"));
    MessageScroll->setFrameShape(QFrame::NoFrame);
    MessageScroll->setWidgetResizable(true);
    MessageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageScroll->viewport()->setAutoFillBackground(false);
    MessageScroll->setGeometry(kMessageRect);
    // The message is text to read, not a control: no Tab stop (it would draw no focus, and a screen
    // reader reads the text with the box).
    MessageScroll->setFocusPolicy(Qt::NoFocus);
    MessageLabel = new QLabel;
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setFont(DialogFont(QStringLiteral("MS Shell Dlg 2"), 13));
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageScroll->setWidget(MessageLabel);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, kBevelTop, kClientWidth, 2);

    auto makeButton = [this](const char *name, const QString &caption, int left, int answer) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, kButtonTop, 80, 23);
        if (answer != 0)
            connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return button;
    };
    Button2 = makeButton("Button2", QStringLiteral("&Yes"), kYesLeft, mrYes);
    MMButton1 = makeButton("MMButton1", QStringLiteral("&No"), kNoLeft, mrNo);
    Button3 = makeButton("Button3", QStringLiteral("&Cancel"), kCancelLeft, mrCancel);
    MMButton4 = makeButton("MMButton4", QStringLiteral("&Help"), kHelpLeft, 0);
    MMButton4->setGeometry(kHelpLeft, kButtonTop, 39, 24);
    connect(MMButton4, &QPushButton::clicked, this, &TteDynaMess::MMButton4Click);
    Button2->setDefault(true);
    Button2->setFocus();
}

void TteDynaMess::ShowKind(TMessageKind kind)
{
    struct KindLook
    {
        QLabel *picture;
        QColor color;
    };
    KindLook look{};
    switch (kind) {
    case mkWarning:
        look = {ImageExclamation, QColor(255, 0, 0)};
        break;
    case mkError:
        look = {ImageError, QColor(255, 128, 0)};
        break;
    case mkInformation:
        look = {ImageInformation, QColor(47, 175, 29)};
        break;
    case mkConfirmation:
        look = {ImageQuestion, QColor(73, 141, 216)};
        break;
    default:
        return; // an unknown kind keeps the designed caption, title and colour
    }
    setWindowTitle(MessageCaption(kind));
    LargeLabel->setText(MessageTitle(kind));
    SetTextColor(LargeLabel, look.color);
    look.picture->show();
}

void TteDynaMess::ArrangeButtons(TMessageButtons buttons)
{
    // The buttons keep their designed distance from the bottom when the box grows.
    const int top = kButtonTop + height() - kClientHeight;
    const auto place = [top](QPushButton *button, int left) { button->move(left, top); };
    place(Button2, kYesLeft);
    place(MMButton1, kNoLeft);
    place(Button3, kCancelLeft);
    place(MMButton4, kHelpLeft);
    switch (buttons) {
    case TMessageButtons::YesNo:
        Button3->hide();
        place(MMButton1, kCancelLeft);
        place(Button2, kNoLeft);
        break;
    case TMessageButtons::Ok:
        MMButton1->hide();
        Button3->hide();
        Button2->setText(QStringLiteral("&OK"));
        place(Button2, kCancelLeft);
        break;
    case TMessageButtons::YesNoCancel:
        break;
    }
}

int TteDynaMess::MessageWidth() const
{
    return kMessageRect.width() - MessageScroll->verticalScrollBar()->sizeHint().width();
}

void TteDynaMess::FitToText()
{
    // As high as every line needs, but never higher than the screen; what is left over scrolls.
    const QScreen *shown = screen();
    const int screenHeight = shown ? shown->availableGeometry().height() - kWindowFrameHeight : kClientHeight;
    const int most = std::max(screenHeight - (kClientHeight - kMessageRect.height()), kMessageRect.height());
    const int height = std::clamp(MessageLabel->heightForWidth(kMessageRect.width()), kMessageRect.height(), most);
    const int grown = height - kMessageRect.height();

    setFixedSize(kClientWidth, kClientHeight + grown);
    MessageScroll->setGeometry(kMessageRect.adjusted(0, 0, 0, grown));
    Bevel1->move(0, kBevelTop + grown);
}

void TteDynaMess::Prepare(const MessageRequest &request)
{
    HelpTopic = request.HelpTopic;
    MessageLabel->setText(BreakableText(request.Text, MessageLabel->fontMetrics(), MessageWidth()));
    ShowKind(request.Kind);
    FitToText();
    ArrangeButtons(request.Buttons);
}

void TteDynaMess::reject()
{
    done(mrCancel);
}

void TteDynaMess::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc takes the way out the box offers: Cancel, else No, else OK.
        event->accept();
        QPushButton *out = !Button3->isHidden() ? Button3 : !MMButton1->isHidden() ? MMButton1 : Button2;
        out->click();
        return;
    }
    TWinMagnetForm::keyPressEvent(event);
}

void TteDynaMess::MMButton4Click()
{
    if (const auto &handler = HelpHandler())
        handler(HelpTopic);
}

void TteDynaMess::SetHelpHandler(THelpHandler handler)
{
    HelpHandler() = std::move(handler);
}

int TteDynaMess::Execute(const MessageRequest &request)
{
    // The box stays above whichever window asked.
    TteDynaMess box(QApplication::activeWindow());
    box.Prepare(request);
    if (const QScreen *screen = box.screen())
        box.move(screen->availableGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
    return box.exec();
}

int TMessageDialogService::Show(const MessageRequest &request)
{
    return TteDynaMess::Execute(request);
}

void InstallMessageDialogService()
{
    static TMessageDialogService service;
    SetMessageService(&service);
}

} // namespace kit
