/*
 * Builds one group box of sample controls for the gallery window and drives it for demonstrations
 * and screenshots. DatesAndButtonsGroup is the entry point: it creates the picture list and the
 * status label, then passes them to the builders of the type buttons and the other buttons, whose
 * click handlers write into that one label. The calendar sample stands apart and keeps its chosen
 * date as the text of a label. OpenPickerWithSelector and GrabDatesAndButtons work on a section
 * that is already built; the first finds its button by object name, so names set in the builders
 * must stay in step with the lookups.
 */
#pragma once

// The kit-gallery section for the bitmap buttons, the month calendar and the date picker.

#include "base/date_time.h"
#include "kit/dc_calendar.h"
#include "kit/drawn_picture.h"
#include "kit/image_list.h"
#include "kit/kit_palette.h"
#include "kit/mm_button.h"
#include "kit/mm_button_style.h"
#include "kit/popup_selector.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace gallery {

using namespace kit;
using bv::TColor;

// A 16 x 16 type picture: a coloured tile with a letter, on the buttons' transparent white.
inline QImage TypePicture(TColor tile, QChar letter, qreal ratio)
{
    // The coordinates are the same for every ratio: the tile covers 1 to 15 of the 16 units, which
    // leaves a one-unit margin on each side.
    return kit::KitDrawnImage(QSize(16, 16), ratio, [tile, letter](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(bv::platform::ToQColor(tile));
        painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    });
}

// The first byte of the caption also becomes the letter on the tile, so a caption must not be
// empty and has to begin with an ASCII character. "3. ATM Cash Card" gives the letter 3.
struct TypeSample
{
    const char *caption;
    TColor tile;
};

// The position in this table ties three things together: entry 2 has picture index 2, the button
// named "mb3" and the caption that starts with 3. Reordering entries therefore changes which
// button a name refers to.
constexpr std::array<TypeSample, 7> kTypeSamples = {{
    {"1. General", bv::RGBColor(90, 110, 140)},
    {"2. Banking", bv::RGBColor(40, 140, 70)},
    {"3. ATM Cash Card", bv::RGBColor(200, 120, 30)},
    {"4. Credit Card", bv::RGBColor(170, 40, 60)},
    {"5. Office / Business", bv::RGBColor(110, 70, 160)},
    {"6. Software", bv::RGBColor(30, 120, 170)},
    {"7. Website", bv::RGBColor(20, 150, 150)},
}};

// A flat button as the item editor sets them up: picture left, caption beside it, frame colours.
inline TMMButton *FlatButton(QWidget *parent, const QString &caption, QSize size)
{
    auto *button = new TMMButton(parent);
    button->setFixedSize(size);
    button->SetCaption(caption);
    KitStyleFlatButton(button);
    return button;
}

// A flat button with a raised three-dimensional frame.
inline TMMButton *RaisedButton(QWidget *parent, const QString &caption, QSize size)
{
    auto *button = FlatButton(parent, caption, size);
    // These assignments come after FlatButton has applied the flat style, so that they have the
    // last word on the frame.
    button->Framed3d = true;
    button->FramedOuter = false;
    button->FrameOuterColor = KitColor(kcBtnFace);
    button->FrameUpColor = KitColor(kcBtnFace);
    return button;
}

// The item editor's seven type buttons on their panel: one group, one button down.
inline QWidget *TypeButtons(QWidget *parent, TImageList &pictures, QLabel *status)
{
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("Item Type"), panel));
    for (size_t i = 0; i < kTypeSamples.size(); ++i) {
        auto *button = FlatButton(panel, QString::fromUtf8(kTypeSamples[i].caption), QSize(150, 24));
        button->setObjectName(QStringLiteral("mb%1").arg(i + 1));
        // The button is given the address of the list, not a list of its own, so the list has to
        // outlive this function.
        button->BitmapImgList = &pictures;
        button->ImgIndexUp = static_cast<int>(i);
        button->SetBitmapPosition(bgpLeft);
        button->SetCaptionPosition(bgpLeft);
        // Picture and caption are both placed from the left; the offset of 26 carries the caption
        // past the 16-pixel-wide picture.
        button->SetCaptionOffset(26);
        button->SetGroupIndex(1);
        button->OnClick = [status](TMMButton *b) { status->setText(QStringLiteral("Type: %1").arg(b->Caption())); };
        layout->addWidget(button);
        // The first button starts down to agree with the "Type: 1. General" text that
        // DatesAndButtonsGroup gives the status label; change the two together.
        if (i == 0)
            button->SetDown(true);
    }
    layout->addStretch();
    return panel;
}

// A 24 x 24 face picture for the plain and disabled buttons.
// Drawn for the sharpest screen the gallery shows on.
inline QImage FacePicture(TColor face, TColor ring)
{
    // The two-unit pen straddles the edge of the ellipse, so the ring reaches from 2 to 22 of the
    // 24 units and is not cut off.
    const auto paint = [face, ring](QPainter &painter) {
        painter.setPen(QPen(bv::platform::ToQColor(ring), 2));
        painter.setBrush(bv::platform::ToQColor(face));
        painter.drawEllipse(QRectF(3, 3, 18, 18));
    };
    // RGB32 carries no alpha, so the area around the circle is stored as plain white pixels.
    return kit::KitDrawnImage(QSize(24, 24), kit::KitScreenPixelRatio(), paint, Qt::white)
        .convertToFormat(QImage::Format_RGB32);
}

// The other kinds of button: a three-dimensional frame with auto-repeat, a disabled one with
// the derived disabled picture, and a plain bitmap button.
inline QWidget *OtherButtons(QWidget *parent, QLabel *status)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *repeat = RaisedButton(row, QStringLiteral("&Repeat"), QSize(80, 28));
    repeat->Style = rfAllowTimer;
    // The counter is shared by pointer because it must survive this function and stay a single
    // count even if the handler is copied. The first click shows "Repeat: 1".
    auto count = std::make_shared<int>(0);
    repeat->OnClick = [status, count](TMMButton *) { status->setText(QStringLiteral("Repeat: %1").arg(++*count)); };
    layout->addWidget(repeat);

    auto *disabled = FlatButton(row, QString(), QSize(32, 28));
    disabled->SetTransparent(true);
    disabled->SetBitmapUp(FacePicture(bv::RGBColor(250, 10, 120), bv::RGBColor(120, 0, 60)));
    disabled->setEnabled(false);
    layout->addWidget(disabled);

    auto *plain = new TMMButton(row);
    plain->setFixedSize(24, 24);
    plain->SetTransparent(true);
    plain->SetBitmapUp(FacePicture(bv::RGBColor(60, 140, 220), bv::RGBColor(20, 60, 120)));
    plain->SetBitmapHigh(FacePicture(bv::RGBColor(120, 190, 250), bv::RGBColor(20, 60, 120)));
    plain->SetBitmapDown(FacePicture(bv::RGBColor(20, 80, 160), bv::RGBColor(10, 30, 80)));
    plain->OnClick = [status](TMMButton *) { status->setText(QStringLiteral("Plain bitmap button clicked")); };
    layout->addWidget(plain);
    layout->addStretch();
    return row;
}

// The picker's handler parses this text back with the same locale and ShortFormat, so a change of
// format has to be made in both places.
inline QString DateText(bv::TDateTime date)
{
    return QLocale().toString(bv::ToQDate(date), QLocale::ShortFormat);
}

// A calendar with week numbers and neighbour days, and a date field with the picker button.
inline QWidget *CalendarSample(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new TDCCalendar(panel);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->SetOptions(caDrawFocus | caShowToday | caShowWeekNum | caShowPrevMonth | caShowNextMonth);
    layout->addWidget(calendar);

    auto *row = new QHBoxLayout;
    auto *field = new QLabel(DateText(bv::Date()), panel);
    field->setFrameShape(QFrame::StyledPanel);
    field->setMinimumWidth(110);
    row->addWidget(new QLabel(QStringLiteral("Expiry date"), panel));
    row->addWidget(field);
    auto *pick = RaisedButton(panel, QStringLiteral("..."), QSize(24, 22));
    pick->setObjectName(QStringLiteral("PickDateButton"));
    pick->setToolTip(QStringLiteral("Choose a date"));
    // The label's text is the only record of the date. Text that does not parse opens the picker
    // on today, and the label changes only when ExecutePopup returns true.
    pick->OnClick = [field](TMMButton *button) {
        TDCCalendar picker;
        const QDate shown = QLocale().toDate(field->text(), QLocale::ShortFormat);
        picker.SetDate(shown.isValid() ? bv::FromQDate(shown) : bv::Date());
        // Starts at the button's lower left corner and goes 2 pixels left and up. A 22-pixel-high
        // button at (500, 300) on the desktop gives (498, 320).
        const QPoint at = button->mapToGlobal(QPoint(0, button->height())) - QPoint(2, 2);
        if (picker.ExecutePopup(at.x(), at.y()))
            field->setText(DateText(picker.Date()));
    };
    row->addWidget(pick);
    row->addStretch();
    layout->addLayout(row);
    return panel;
}

// The section of the gallery window.
inline QGroupBox *DatesAndButtonsGroup(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Bitmap buttons, calendar and date picker"), parent);
    box->setObjectName(QStringLiteral("DatesAndButtons"));
    // The pictures live as long as the section.
    auto *pictures = new TImageList(16, 16);
    // The list is created without a parent, so nothing else here deletes it; the box's end is the
    // signal to do so.
    QObject::connect(box, &QObject::destroyed, [pictures] { delete pictures; });
    // Pictures are added in table order because TypeButtons uses the table index as the picture
    // index. Each is drawn at ratio 1 and again at ratio 2 rather than enlarged.
    for (const TypeSample &sample : kTypeSamples)
        pictures->Add(TypePicture(sample.tile, QChar(sample.caption[0]), 1.0),
                      TypePicture(sample.tile, QChar(sample.caption[0]), 2.0));

    auto *status = new QLabel(QStringLiteral("Type: 1. General"), box);
    auto *layout = new QVBoxLayout(box);
    auto *columns = new QHBoxLayout;
    columns->addWidget(TypeButtons(box, *pictures, status));
    auto *right = new QVBoxLayout;
    right->addWidget(CalendarSample(box));
    right->addWidget(OtherButtons(box, status));
    right->addStretch();
    columns->addLayout(right);
    layout->addLayout(columns);
    layout->addStretch();
    layout->addWidget(status);
    return box;
}

// Opens the date picker of the section as the "..." button does, then its month selector.
inline void OpenPickerWithSelector(QWidget *section)
{
    // The timer must be set before Click, which does not return until the popup has closed; it
    // fires while the popup is open.
    QTimer::singleShot(400, [] {
        // The gallery window holds a calendar too, so InPopup picks out the one that belongs to
        // the picker.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *calendar = window->findChild<TDCCalendar *>(); calendar && calendar->InPopup())
                calendar->OpenMonthSelector();
    });
    section->findChild<TMMButton *>(QStringLiteral("PickDateButton"))->Click();
}

// Screenshots for review: the calendar on March 2010 and February 2024 (today fixed at
// 14 February 2024, so its frame shows), the month selector, and the section itself.
inline void GrabDatesAndButtons(QWidget *section, const QString &folder, const QString &mode)
{
    // Locals are destroyed in reverse order, so the fixed clock outlives the scope object that was
    // given it. The date field was filled when the section was built and keeps that text.
    const bv::FixedClock clock(QDateTime(QDate(2024, 2, 14), QTime(12, 0)));
    const bv::ScopedClock scoped(clock);
    // The folder must already exist, since saving an image does not create it; GrabAll makes it
    // beforehand.
    const QDir dir(folder);
    section->grab().save(dir.filePath(QStringLiteral("dates-and-buttons-%1.png").arg(mode)));
    struct Shot
    {
        int year, month, day;
        TCaOptions options;
        const char *name;
    };
    const std::array<Shot, 3> shots = {{
        {2010, 3, 10, caDrawFocus | caShowToday, "calendar-2010-03"},
        {2024, 2, 29, caDrawFocus | caShowToday | caShowPrevMonth | caShowNextMonth | caShowWeekNum,
         "calendar-2024-02"},
        {2000, 12, 31, caShowToday | caShowPrevMonth | caShowNextMonth | caShowWeekNum | caUseEllipticSelection,
         "calendar-2000-12-week"},
    }};
    QWidget holder;
    // The holder is a window of its own and inherits nothing from the section, so the palette is
    // handed over to give the shots the same colours.
    holder.setPalette(section->palette());
    holder.resize(400, 300);
    for (const Shot &shot : shots) {
        auto *calendar = new TDCCalendar(&holder);
        calendar->SetOptions(shot.options);
        calendar->SetDate(bv::EncodeDate(shot.year, shot.month, shot.day));
        // The elliptic flag also decides the selection type here, so only the December 2000 shot
        // selects a whole week.
        if (shot.options & caUseEllipticSelection)
            calendar->SetSelectType(stWeek);
        holder.show();
        calendar->grab().save(dir.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(shot.name), mode)));
        // One selector picture is enough, so it is taken with the first shot only, while the
        // selector is open.
        if (shot.year == 2010) {
            calendar->OpenMonthSelector();
            calendar->Selector()->grab().save(dir.filePath(QStringLiteral("selector-%1.png").arg(mode)));
            calendar->CloseMonthSelector(false);
        }
        // Removes the calendar before the next round, so the holder never carries more than one.
        delete calendar;
    }
}

} // namespace gallery
