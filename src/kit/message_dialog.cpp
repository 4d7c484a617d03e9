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

namespace kit {

using namespace bv::platform;

namespace {

constexpr int kClientWidth = 393;
constexpr int kClientHeight = 216;
constexpr int kButtonTop = 185;
constexpr int kYesLeft = 129;
constexpr int kNoLeft = 217;
constexpr int kCancelLeft = 305;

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

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setGeometry(28, 60, 341, 97);
    MessageLabel->setFont(DialogFont(QStringLiteral("MS Shell Dlg 2"), 13));
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessageLabel->setTextFormat(Qt::PlainText);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 177, kClientWidth, 2);

    auto makeButton = [this](const char *name, const QString &caption, int left, int answer) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, kButtonTop, 80, 23);
        button->setAutoDefault(false);
        if (answer != 0)
            connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return button;
    };
    Button2 = makeButton("Button2", QStringLiteral("&Yes"), kYesLeft, mrYes);
    MMButton1 = makeButton("MMButton1", QStringLiteral("&No"), kNoLeft, mrNo);
    Button3 = makeButton("Button3", QStringLiteral("&Cancel"), kCancelLeft, mrCancel);
    MMButton4 = makeButton("MMButton4", QStringLiteral("&Help"), 7, 0);
    MMButton4->setGeometry(7, kButtonTop, 39, 24);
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
    switch (buttons) {
    case TMessageButtons::YesNo:
        Button3->hide();
        MMButton1->move(kCancelLeft, kButtonTop);
        Button2->move(kNoLeft, kButtonTop);
        break;
    case TMessageButtons::Ok:
        MMButton1->hide();
        Button3->hide();
        Button2->setText(QStringLiteral("&OK"));
        Button2->move(kCancelLeft, kButtonTop);
        break;
    case TMessageButtons::YesNoCancel:
        break;
    }
}

void TteDynaMess::Prepare(const MessageRequest &request)
{
    HelpTopic = request.HelpTopic;
    MessageLabel->setText(request.Text);
    ShowKind(request.Kind);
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
        box.move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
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
