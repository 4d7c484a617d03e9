/*
 * Builds two group boxes of sample controls and saves pictures of them. PanelsAndEditsSection and
 * KitStyleSection assemble their boxes from smaller builders, and every widget gets a Qt parent
 * that owns it, so the returned pointers need no delete. PngStrip holds the PNG pictures that
 * SampleTree turns into icons, so the strip is made before the tree. GrabPanelsAndEdits finds the
 * boxes and the cipher list by object name, so both sections must already be in the window when it
 * runs.
 */
#pragma once

// The kit-gallery sections for the panel, the edits and the combo box, and for the stock controls
// in the kit's style: buttons, check boxes, radio buttons, a group box, a tree with its column
// header and edge, and pictures of a PNG image list.

#include "kit/drawn_picture.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/nolt_combo_box.h"
#include "kit/nolt_combo_window.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_panel.h"
#include "kit/nolt_plain_controls.h"
#include "kit/nolt_png_image_list.h"
#include "kit/nolt_radio_button.h"

#include <QBuffer>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace gallery {

// A panel of the gallery with one bevel set-up.
inline kit::TnoltPanel *SamplePanel(QWidget *parent, const QString &caption, kit::TBevelCut outer, kit::TBevelCut inner,
                                    int bevelWidth, kit::TBorderStyle border)
{
    auto *panel = new kit::TnoltPanel(parent);
    panel->SetCaption(caption);
    panel->SetBevelOuter(outer);
    panel->SetBevelInner(inner);
    panel->SetBevelWidth(bevelWidth);
    panel->SetBorderStyle(border);
    panel->setMinimumSize(96, 44);
    return panel;
}

// The four panels differ in bevel, border or enabled state. The third is the one with both bevels,
// two pixels wide.
inline QWidget *PanelsRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    using namespace kit;
    layout->addWidget(SamplePanel(row, QStringLiteral("Raised"), bvRaised, bvNone, 1, bsNone));
    layout->addWidget(SamplePanel(row, QStringLiteral("Lowered, border"), bvLowered, bvNone, 1, bsSingle));
    auto *framed = SamplePanel(row, QStringLiteral("RzPanel12"), bvRaised, bvLowered, 2, bsNone);
    framed->setObjectName(QStringLiteral("RzPanel12"));
    layout->addWidget(framed);
    auto *disabled = SamplePanel(row, QStringLiteral("Disabled"), bvRaised, bvNone, 1, bsNone);
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    return row;
}

// Shared by the typed edits and the password edit, so the edit column of the grid does not shrink
// below 110 pixels.
constexpr int kEditWidth = 110;

// An edit with a live readout of one of its typed views.
inline void AddTypedEdit(QGridLayout *grid, int row, const QString &caption, const QString &text,
                         const std::function<QString(kit::TnoltEdit *)> &readout, QWidget *parent)
{
    auto *edit = new kit::TnoltEdit(parent);
    edit->setMinimumWidth(kEditWidth);
    auto *value = new kit::TnoltLabel(parent);
    // Set before the text, so that a change reported by setText already fills the readout; nothing
    // else writes this label. The lambda copies readout because the reference parameter ends with
    // this call, while the edit keeps the handler.
    edit->OnChange = [value, readout](kit::TnoltEdit *e) { value->setText(readout(e)); };
    edit->setText(text);
    grid->addWidget(new kit::TnoltLabel(caption, parent), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(value, row, 2);
}

// Rows 0 to 2 pair a text with what the edit reads from it as a typed value. Row 3 has no readout
// and leaves the third column empty.
inline QWidget *EditsGrid(QWidget *parent)
{
    auto *area = new QWidget(parent);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // "12a" is not a plain integer, so this row shows what AsInteger returns for such input.
    AddTypedEdit(
        grid, 0, QStringLiteral("Integer"), QStringLiteral("12a"),
        [](kit::TnoltEdit *e) { return QStringLiteral("asinteger = %1").arg(e->AsInteger()); }, area);
    // The text is written in the default locale, so the decimal sign follows the user's settings:
    // "2.5" in English, "2,5" in German.
    AddTypedEdit(
        grid, 1, QStringLiteral("Float"), QLocale().toString(2.5),
        [](kit::TnoltEdit *e) { return QStringLiteral("asfloat = %1").arg(e->AsFloat()); }, area);
    // The short format also depends on the locale and may give the year two digits, so the readout
    // shows how AsDate takes such a text.
    AddTypedEdit(
        grid, 2, QStringLiteral("Date"), QLocale().toString(QDate(2031, 7, 9), QLocale::ShortFormat),
        [](kit::TnoltEdit *e) { return QStringLiteral("asdate = %1").arg(e->AsDate()); }, area);
    auto *right = new kit::TnoltEdit(area);
    right->setObjectName(QStringLiteral("RzMultiEdit1"));
    right->SetTextAlign(kit::taRightJustify);
    right->setEchoMode(QLineEdit::Password);
    right->setText(QStringLiteral("secret"));
    right->setMinimumWidth(kEditWidth);
    grid->addWidget(new kit::TnoltLabel(QStringLiteral("Password"), area), 3, 0);
    grid->addWidget(right, 3, 1);
    // The edits take up spare width. The readout column keeps at least 100 pixels, so the grid
    // does not start out cramped while a readout is short.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 100);
    return area;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The order matters: CombosGrid selects index 0 and GrabPanelsAndEdits index 2,
// "Rijndael (256 bit)".
inline const QStringList &CipherNames()
{
    static const QStringList names = {QStringLiteral("TwoFish (256 bit)"),  QStringLiteral("BlowFish (256 bit)"),
                                      QStringLiteral("Rijndael (256 bit)"), QStringLiteral("DES (64 bit)"),
                                      QStringLiteral("3DES (192 bit)"),     QStringLiteral("RC2 (1024 bit)"),
                                      QStringLiteral("RC4 (2048 bit)"),     QStringLiteral("RC5 (2048 bit)"),
                                      QStringLiteral("RC6 (2048 bit)"),     QStringLiteral("Serpent (256 bit)")};
    return names;
}

inline QWidget *CombosGrid(QWidget *parent)
{
    auto *area = new QWidget(parent);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *ciphers = new kit::TnoltComboBox(area);
    // GrabPanelsAndEdits looks the box up by this name, so the two strings must stay the same.
    ciphers->setObjectName(QStringLiteral("TeComboBox1"));
    ciphers->SetStyle(kit::csDropDownList);
    ciphers->SetItems(CipherNames());
    // Set after the items, because the index refers to an entry of the list.
    ciphers->SetItemIndex(0);
    grid->addWidget(new kit::TnoltLabel(QStringLiteral("Cipher (list)"), area), 0, 0);
    grid->addWidget(ciphers, 0, 1);

    auto *search = new kit::TnoltComboBox(area);
    search->setObjectName(QStringLiteral("RzComboBox1"));
    search->SetDropDownCount(12);
    search->SetItems({QStringLiteral("bank"), QStringLiteral("mail"), QStringLiteral("router")});
    // The typed text is the same as the second item.
    search->setText(QStringLiteral("mail"));
    grid->addWidget(new kit::TnoltLabel(QStringLiteral("Search (typed)"), area), 1, 0);
    grid->addWidget(search, 1, 1);

    // Gets neither items nor text, to show the box with an empty list.
    auto *empty = new kit::TnoltComboBox(area);
    grid->addWidget(new kit::TnoltLabel(QStringLiteral("No items"), area), 2, 0);
    grid->addWidget(empty, 2, 1);
    grid->setColumnStretch(1, 1);
    return area;
}

// The panels lie in a row above the fields. Edits and combo boxes have the same stretch and so
// share the spare width equally.
inline kit::TnoltGroupBox *PanelsAndEditsSection(QWidget *parent)
{
    auto *box = new kit::TnoltGroupBox(QStringLiteral("Panels, edits and combo boxes"), parent);
    // The key by which GrabPanelsAndEdits finds this section; change both together.
    box->setObjectName(QStringLiteral("PanelsAndEdits"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PanelsRow(box));
    auto *fields = new QHBoxLayout;
    fields->addWidget(EditsGrid(box), 1);
    fields->addWidget(CombosGrid(box), 1);
    layout->addLayout(fields);
    return box;
}

// A PNG of a 16 x 16 picture at ratio device pixels per pixel: a soft-edged disc of colour, transparent
// around it.
inline QByteArray DiscPng(QColor color, qreal ratio)
{
    // The drawing uses the 16 x 16 coordinates at either ratio. At ratio 2.0 the same code yields
    // a picture of 32 x 32 device pixels.
    const QImage image = kit::KitDrawnImage(QSize(16, 16), ratio, [color](QPainter &painter) {
        QRadialGradient glow(QPointF(8, 8), 8);
        // The disc stays opaque from the centre to 0.7 of the radius, that is 5.6 of 8 pixels, and
        // fades from there to the edge.
        glow.setColorAt(0.0, color.lighter(150));
        glow.setColorAt(0.7, color);
        // The last stop has the same red, green and blue as the one before it, so just the alpha
        // falls between them.
        glow.setColorAt(1.0, QColor(color.red(), color.green(), color.blue(), 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(0, 0, 16, 16));
    });
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first and therefore outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file suffix to tell it.
    image.save(&buffer, "PNG");
    return bytes;
}

// The pictures of a PNG image list (which it holds) drawn enabled (top row) and disabled (bottom
// row) on a striped background, so that their alpha shows.
class PngStrip : public QWidget
{
public:
    // Adds every disc twice, at ratio 1.0 and 2.0, so the list has a picture for both kinds of
    // screen.
    explicit PngStrip(QWidget *parent) : QWidget(parent)
    {
        for (QColor color : {QColor(40, 140, 70), QColor(200, 120, 30), QColor(170, 40, 60), QColor(30, 120, 170)})
            FPictures.AddPng(DiscPng(color, 1.0), DiscPng(color, 2.0));
        // Comes after the loop because it needs the count: four pictures give 8 + 24 * 4 = 104
        // pixels, 16 for a picture and 8 for a gap. The rows start at 6 and 30 and end at 46,
        // which leaves 6 pixels below.
        setFixedSize(8 + 24 * FPictures.Count(), 52);
    }

    // The reference is valid as long as the strip lives. SampleTree uses it just during its call.
    const kit::TNoltPngImageList &Pictures() const { return FPictures; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Stripes 4 pixels wide with gaps of 4, where the widget's own background shows through.
        for (int x = 0; x < width(); x += 8)
            kit::KitFillRect(painter, QRect(x, 0, 4, height()), kit::KitColor(kit::kcBtnShadow));
        for (int i = 0; i < FPictures.Count(); ++i) {
            FPictures.Draw(painter, 8 + 24 * i, 6, i, true);
            FPictures.Draw(painter, 8 + 24 * i, 30, i, false);
        }
    }

private:
    kit::TNoltPngImageList FPictures;
};

// A tree as the program's navigator shows one: its column header, its edge and PNG pictures.
inline QTreeWidget *SampleTree(const kit::TNoltPngImageList &pictures, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("vst"));
    tree->setHeaderLabels({QStringLiteral("Folder"), QStringLiteral("Items")});
    const std::array<const char *, 4> folders = {"Brimvane", "Banking", "Websites", "Software"};
    QTreeWidgetItem *home = nullptr;
    for (size_t i = 0; i < folders.size(); ++i) {
        // The first folder finds no home and becomes the top-level item; the later ones hang below
        // it.
        auto *item = home ? new QTreeWidgetItem(home) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromLatin1(folders[i]));
        item->setText(1, QString::number(i * 3));
        // One icon takes the picture at both ratios, so Qt can choose the one that suits the
        // screen. The modulo keeps the index in range when there are fewer pictures than folders,
        // but the list must not be empty.
        QIcon icon;
        for (const qreal ratio : {1.0, 2.0})
            icon.addPixmap(QPixmap::fromImage(pictures.Bitmap32(static_cast<int>(i) % pictures.Count(), ratio)));
        item->setIcon(0, icon);
        if (!home)
            home = item;
    }
    // Has to follow the loop, as it expands the items that exist at the time of the call.
    tree->expandAll();
    tree->header()->resizeSection(0, 130);
    tree->setMinimumHeight(120);
    return tree;
}

inline kit::TnoltGroupBox *KitStyleSection(QWidget *parent)
{
    auto *box = new kit::TnoltGroupBox(QStringLiteral("Stock controls in the kit style, PNG image list"), parent);
    box->setObjectName(QStringLiteral("KitStyle"));
    // Made before the tree, which takes its icons from the strip's list further down.
    auto *strip = new PngStrip(box);

    auto *layout = new QHBoxLayout(box);
    auto *left = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    auto *ok = new kit::TnoltButton(QStringLiteral("&OK"), box);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(new kit::TnoltButton(QStringLiteral("&Close"), box));
    auto *disabled = new kit::TnoltButton(QStringLiteral("&Help"), box);
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    left->addLayout(buttons);

    auto *group = new kit::TnoltGroupBox(QStringLiteral(" Details "), box);
    auto *options = new QGridLayout(group);
    auto *checked = new kit::TnoltCheckBox(QStringLiteral("Save on exit"), group);
    checked->setChecked(true);
    options->addWidget(checked, 0, 0);
    options->addWidget(new kit::TnoltCheckBox(QStringLiteral("Autosave"), group), 1, 0);
    auto *off = new kit::TnoltCheckBox(QStringLiteral("Disabled"), group);
    off->setEnabled(false);
    options->addWidget(off, 2, 0);
    auto *small = new kit::TnoltRadioButton(QStringLiteral("Small view"), group);
    small->setChecked(true);
    options->addWidget(small, 0, 1);
    options->addWidget(new kit::TnoltRadioButton(QStringLiteral("Normal view"), group), 1, 1);
    left->addWidget(group);
    left->addWidget(strip);
    // Takes the spare height, so the buttons, the group and the strip stay together at the top.
    left->addStretch();
    layout->addLayout(left);
    // With a stretch of 1 against 0 for the left column, the tree gets the extra width.
    layout->addWidget(SampleTree(strip->Pictures(), box), 1);
    return box;
}

// Screenshots for review: both sections, and the cipher list dropped down over its section.
inline void GrabPanelsAndEdits(QWidget *window, const QString &folder, const QString &mode)
{
    // The folder must exist, since saving a picture does not create it. The mode becomes part of
    // the file names: "dark" gives panels-and-edits-dark.png.
    const QDir dir(folder);
    auto *section = window->findChild<QWidget *>(QStringLiteral("PanelsAndEdits"));
    section->grab().save(dir.filePath(QStringLiteral("panels-and-edits-%1.png").arg(mode)));
    window->findChild<QWidget *>(QStringLiteral("KitStyle"))
        ->grab()
        .save(dir.filePath(QStringLiteral("kit-style-%1.png").arg(mode)));

    auto *combo = section->findChild<kit::TnoltComboBox *>(QStringLiteral("TeComboBox1"));
    // Selects "Rijndael (256 bit)", which stays selected after the call.
    combo->SetItemIndex(2);
    combo->DropDown();
    // Lets the drop-down window appear and paint itself before it is grabbed.
    QApplication::processEvents();
    // The list is a window of its own and so is missing from a grab of the section. It is painted
    // onto this image afterwards.
    QImage shot = section->grab().toImage();
    {
        QPainter painter(&shot);
        // The position of the list window is in screen coordinates, while the image starts at the
        // section's top left corner.
        const QPoint at = section->mapFromGlobal(combo->ComboWindow()->pos());
        painter.drawPixmap(at, combo->ComboWindow()->grab());
    }
    shot.save(dir.filePath(QStringLiteral("combo-dropdown-%1.png").arg(mode)));
    combo->CloseUp();
}

} // namespace gallery
