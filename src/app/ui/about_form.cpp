/*
 * Lays out a fixed-size box with a painted panel on the left and three groups above a button row
 * on the right. The Build functions create the label members while making their groups, so those
 * pointers are set only once the constructor has called them. Memory figures are formatted once
 * from the status passed in and do not change while the box is open. The link and the web button
 * both end in OpenWebSite. ShowAboutBox puts the version into the finished box and then runs it
 * modally.
 */
#include "app/ui/about_form.h"

#include "app/core/byte_size_text.h"
#include "app/core/link_opener.h"
#include "app/core/product_version.h"
#include "app/ui/dialog_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int AboutClientWidth = 473;
constexpr int AboutClientHeight = 319;

// The picture panel: the product's name on a blue band with a padlock.
class AboutPicture : public QWidget
{
public:
    explicit AboutPicture(QWidget *parent) : QWidget(parent)
    {
        // Tells Qt not to clear the background first. This relies on paintEvent covering the
        // entire widget, which the gradient fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedWidth(96);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient ends at the current height, so both end colours show however tall the
        // layout makes the panel.
        QLinearGradient band(0, 0, 0, height());
        band.setColorAt(0, QColor(40, 86, 150));
        band.setColorAt(1, QColor(12, 36, 78));
        painter.fillRect(rect(), band);

        // A padlock: shackle and body.
        const QPointF centre(width() / 2.0, 78);
        painter.setPen(QPen(QColor(225, 232, 242), 7, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree, so 180 * 16 draws the upper half. The
        // rectangle starts 42 above the centre and is 44 high, which puts the arc's ends 20 above
        // the centre, exactly where the two straight legs begin.
        painter.drawArc(QRectF(centre.x() - 20, centre.y() - 42, 40, 44), 0, 180 * 16);
        painter.drawLine(QPointF(centre.x() - 20, centre.y() - 20), QPointF(centre.x() - 20, centre.y()));
        painter.drawLine(QPointF(centre.x() + 20, centre.y() - 20), QPointF(centre.x() + 20, centre.y()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 190, 60));
        // Drawn after the shackle because the legs run down to the centre line, 4 pixels below the
        // body's top edge, and the body has to cover their ends.
        painter.drawRoundedRect(QRectF(centre.x() - 32, centre.y() - 4, 64, 50), 6, 6);
        painter.setBrush(QColor(12, 36, 78));
        QPainterPath keyhole;
        keyhole.addEllipse(QPointF(centre.x(), centre.y() + 16), 6, 6);
        keyhole.addRect(QRectF(centre.x() - 2.5, centre.y() + 18, 5, 16));
        // The circle reaches 22 below the centre and the slot starts at 18, so they overlap. Under
        // the path's default odd-even fill that overlap would stay unpainted; simplified() merges
        // both into one outline.
        painter.drawPath(keyhole.simplified());

        QFont font = this->font();
        // Pixel sizes, not point sizes, keep the text in proportion to the text rectangles, which
        // are also fixed in pixels.
        font.setPixelSize(17);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, QStringLiteral("Brimvane"));
        font.setPixelSize(11);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(QColor(190, 205, 225));
        painter.drawText(QRect(0, 168, width(), 20), Qt::AlignCenter, QStringLiteral("Password vault"));
    }
};

QLabel *NamedLabel(const QString &text, const char *name)
{
    // Created without a parent: the layout the label is added to hands it to the group box, which
    // then owns it.
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

QString TfAbout::WebAddress()
{
    return QStringLiteral("https://www.nolt.example/brimvane/");
}

TfAbout::TfAbout(QWidget *owner, const TMemoryStatus &memory)
    : kit::TWinMagnetForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(QStringLiteral("Brimvane - About"));
    setFixedSize(AboutClientWidth, AboutClientHeight);

    WebButton = NewDialogButton(QStringLiteral("&Nolt Website"), "WebButton", this);
    CloseButton = NewDialogButton(QStringLiteral("&Close"), "CloseButton", this);
    // Enter closes the box unless another button has the focus.
    CloseButton->setDefault(true);
    connect(WebButton, &QPushButton::clicked, this, &TfAbout::OpenWebSite);
    connect(CloseButton, &QPushButton::clicked, this, &TfAbout::reject);

    QHBoxLayout *buttons = DialogButtonRow({WebButton}, {CloseButton});
    auto *right = new QVBoxLayout;
    right->addWidget(BuildProductGroup());
    right->addWidget(BuildMemoryGroup(memory));
    // The stretch factor gives the notice whatever height the other two groups and the buttons
    // leave over.
    right->addWidget(BuildNoticeGroup(), 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    // No margin on the left and at the top, so the picture touches those two window edges.
    layout->setContentsMargins(0, 0, 9, 9);
    layout->addWidget(new AboutPicture(this));
    layout->addLayout(right, 1);
}

QWidget *TfAbout::BuildProductGroup()
{
    auto *group = new QGroupBox(this);
    Label1 = NamedLabel(QStringLiteral("Brimvane"), "Label1");
    QFont font = Label1->font();
    font.setPixelSize(16);
    font.setBold(true);
    Label1->setFont(font);
    // A single arg() call replaces both occurrences of %1, so the visible text and the link target
    // cannot differ.
    LinkLabel = NamedLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(WebAddress()), "LinkLabel");
    LinkLabel->setTextFormat(Qt::RichText);
    LinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The signal carries the activated link, but OpenWebSite takes no argument and uses
    // WebAddress() again, just as it does for the button.
    connect(LinkLabel, &QLabel::linkActivated, this, &TfAbout::OpenWebSite);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(Label1);
    layout->addWidget(LinkLabel);
    return group;
}

QWidget *TfAbout::BuildMemoryGroup(const TMemoryStatus &memory)
{
    auto *group = new QGroupBox(this);
    Label9 = NamedLabel(FormatByteSizeInt(memory.TotalPhysical), "Label9");
    Label8 = NamedLabel(FormatByteSizeInt(memory.AvailPhysical) + QStringLiteral("  ( Virt. RAM: ") +
                            FormatByteSizeInt(memory.AvailVirtual) + QLatin1Char(')'),
                        "Label8");
    // The box has a fixed size: a long figure wraps onto a second line rather than being cut off.
    for (QLabel *figure : {Label9, Label8}) {
        figure->setWordWrap(true);
        figure->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(6);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Total RAM (Physical Mem):")), 0, 0, Qt::AlignTop);
    layout->addWidget(Label9, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Available RAM (Physical Mem):")), 1, 0, Qt::AlignTop);
    layout->addWidget(Label8, 1, 1);
    // Spare width goes to the figures, not the captions, so a figure wraps only when the column is
    // really full.
    layout->setColumnStretch(1, 1);
    return group;
}

QWidget *TfAbout::BuildNoticeGroup()
{
    auto *group = new QGroupBox(this);
    auto *notice = new QLabel(QStringLiteral(
        "Copyright \u00a9 Nolt. All rights reserved.\n\nThis program is protected by copyright law. Copying or "
        "distributing it, or any part of it, without permission may result in civil and criminal penalties."));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(notice);
    return group;
}

void TfAbout::OpenWebSite()
{
    OpenLink(WebAddress());
}

void ShowAboutBox(QWidget *owner)
{
    // The default memory argument is evaluated at each call, so every opening shows fresh figures.
    // The box lives on the stack and is gone once exec() returns.
    TfAbout box(owner);
    // Replaces the bare product name set by BuildProductGroup; a box constructed directly shows no
    // version.
    box.Label1->setText(QStringLiteral("Brimvane ") + QLatin1String(ProductVersion));
    box.exec();
}

} // namespace bv
