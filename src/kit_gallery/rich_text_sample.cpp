#include "rich_text_sample.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rows.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

namespace gallery {

namespace {

using bv::RGBColor;

const QString kFace = QStringLiteral("DejaVu Sans");

dv::TFontInfo &AddFont(dv::TDVStyle &style, int size, dv::TFontStyles fontStyle = {})
{
    dv::TFontInfo &font = *style.TextStyles().Add();
    font.FontName = kFace;
    font.Size = size;
    font.Style = fontStyle;
    return font;
}

void AddList(dv::TDVStyle &style, dv::TDVListType type, const QByteArray &format)
{
    dv::TDVListLevel &level = *style.ListStyles().Add()->Levels.Add();
    level.SetListType(type);
    level.SetFormatString(format);
    level.SetLeftIndent(28);
    level.SetFirstIndent(0);
    level.SetMarkerIndent(10);
    level.GetFont().Name = kFace;
    level.GetFont().SetSize(10);
}

// A 120 x 80 picture: a padlock on a sky-blue card.
std::unique_ptr<dv::TBitmap> Padlock()
{
    auto bitmap = std::make_unique<dv::TBitmap>();
    bitmap->SetSize(120, 80);
    QPainter painter(&bitmap->Pixels());
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 80);
    sky.setColorAt(0, QColor(170, 205, 240));
    sky.setColorAt(1, QColor(90, 140, 200));
    painter.fillRect(QRect(0, 0, 120, 80), sky);
    painter.setPen(QPen(QColor(60, 60, 70), 6));
    painter.drawArc(QRectF(44, 10, 32, 36), 0, 180 * 16);
    painter.drawLine(QPointF(44, 28), QPointF(44, 38));
    painter.drawLine(QPointF(76, 28), QPointF(76, 38));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 180, 40));
    painter.drawRoundedRect(QRectF(34, 36, 52, 36), 5, 5);
    painter.setBrush(QColor(60, 60, 70));
    painter.drawEllipse(QPointF(60, 50), 5, 5);
    painter.drawRect(QRectF(58, 52, 4, 12));
    return bitmap;
}

// Runs of (text, style) that make one paragraph.
using TRuns = std::vector<std::pair<QByteArray, int>>;

void AddParagraph(dv::TCustomDVData &document, const TRuns &runs, int paraNo = psNormal)
{
    bool first = true;
    for (const auto &[text, styleNo] : runs) {
        document.AddTextItem(text, styleNo, first ? paraNo : -1);
        first = false;
    }
}

void AddListItem(dv::TCustomDVData &document, int listNo, const QByteArray &text)
{
    auto marker = std::make_unique<dv::TDVMarkerItemInfo>(&document, listNo, 0, 1, false);
    marker->ParaNo = psNormal;
    document.AddItem(QByteArray(), std::move(marker));
    document.AddMarkerToList(document.GetItemCount() - 1);
    document.AddTextItem(text, stNormal, -1);
}

// Appends a widget as an embedded control named name: continuing the paragraph, or starting one of paraNo.
void AddControl(dv::TCustomDVData &document, QWidget *widget, const QByteArray &name, int paraNo = -1,
                int percentWidth = 0)
{
    // Centred on the line's text (vertical alignment 1).
    auto item = std::make_unique<dv::TDVControlItemInfo>(&document, dv::WrapItemControl(widget), 1);
    item->ParaNo = paraNo;
    item->PercentWidth = percentWidth;
    document.AddItem(name, std::move(item));
}

void AddControls(dv::TCustomDVData &document)
{
    AddParagraph(document, {{"A push button ", stNormal}});
    auto *button = new QPushButton(QStringLiteral("Show password"));
    button->resize(button->sizeHint());
    AddControl(document, button, "ShowButton");
    document.AddTextItem(" and an edit box ", stNormal, -1);
    auto *edit = new QLineEdit(QStringLiteral("robin@example.org"));
    edit->resize(180, edit->sizeHint().height());
    AddControl(document, edit, "LoginEdit");
    document.AddTextItem(" live in the text; Tab moves through them.", stNormal, -1);
    auto *memo = new QPlainTextEdit(QStringLiteral("Notes: a memo half as wide as the page.\nIt keeps its lines."));
    memo->setTabChangesFocus(true);
    memo->resize(200, 64);
    AddControl(document, memo, "NotesMemo", psNormal, 50);
}

void SetCell(dv::TDVTableItemInfo &table, int row, int col, const QByteArray &text, int styleNo = stNormal,
             bv::TColor color = bv::clNone)
{
    dv::TDVTableCellData &cell = *table.GetCell(row, col);
    cell.SetItemTextRaw(0, text);
    cell.GetItem(0)->StyleNo = styleNo;
    cell.Color = color;
}

// Accounts by kind: a heading row, a row merged across the table and a kind merged down two rows.
std::unique_ptr<dv::TDVTableItemInfo> AccountTable(dv::TCustomDVData &document)
{
    auto table = std::make_unique<dv::TDVTableItemInfo>(5, 3, &document);
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->CellPadding = 4;
    table->Color = bv::clNone;
    const bv::TColor heading = RGBColor(200, 220, 245);
    const bv::TColor group = RGBColor(255, 244, 200);
    const bv::TColor banking = RGBColor(215, 240, 215);
    SetCell(*table, 0, 0, "Kind", stTableHeading, heading);
    SetCell(*table, 0, 1, "Account", stTableHeading, heading);
    SetCell(*table, 0, 2, "Last changed", stTableHeading, heading);
    SetCell(*table, 1, 0, "Personal accounts (a row of merged cells)", stItalic, group);
    SetCell(*table, 2, 0, "Banking", stBold, banking);
    SetCell(*table, 2, 1, "Current account");
    SetCell(*table, 2, 2, "2026-03-14");
    SetCell(*table, 3, 1, "Savings");
    SetCell(*table, 3, 2, "2025-11-02");
    SetCell(*table, 4, 0, "Email", stBold);
    SetCell(*table, 4, 1, "robin@example.org");
    SetCell(*table, 4, 2, "2026-01-09");
    table->Rows->MergeCells(1, 0, false, true, 1, 3);
    table->Rows->MergeCells(2, 0, false, true, 2, 1);
    return table;
}

} // namespace

void SetUpSampleStyle(dv::TDVStyle &style)
{
    style.TextStyles().Clear();
    AddFont(style, 10);                                               // stNormal
    AddFont(style, 20, {dv::fsBold}).Color = RGBColor(30, 60, 120);   // stTitle
    AddFont(style, 13, {dv::fsBold}).Color = RGBColor(30, 60, 120);   // stHeading
    AddFont(style, 10, {dv::fsBold});                                 // stBold
    AddFont(style, 10, {dv::fsItalic});                               // stItalic
    AddFont(style, 10, {dv::fsUnderline});                            // stUnderline
    AddFont(style, 10, {dv::fsStrikeOut});                            // stStrikeOut
    AddFont(style, 10).Color = RGBColor(190, 30, 30);                 // stColoured
    AddFont(style, 10).BackColor = RGBColor(255, 240, 120);           // stHighlighted
    AddFont(style, 10).FontName = QStringLiteral("DejaVu Sans Mono"); // stMonospace
    AddFont(style, 8).VShift = -30;                                   // stSubscript
    AddFont(style, 8).VShift = 50;                                    // stSuperscript
    dv::TFontInfo &link = AddFont(style, 10, {dv::fsUnderline});      // stLink
    link.Jump = true;
    link.Color = RGBColor(0, 70, 200);
    AddFont(style, 10, {dv::fsBold}).Color = RGBColor(20, 40, 90); // stTableHeading

    style.ParaStyles().Clear();
    dv::TParaInfo &normal = *style.ParaStyles().Add(); // psNormal
    normal.SpaceAfter = 4;
    dv::TParaInfo &title = *style.ParaStyles().Add(); // psTitle
    title.Alignment = dv::dvaCenter;
    title.SpaceAfter = 10;
    dv::TParaInfo &heading = *style.ParaStyles().Add(); // psHeading
    heading.SpaceBefore = 10;
    heading.SpaceAfter = 4;
    heading.Border.Style = dv::dvbSingle;
    heading.Border.Color = RGBColor(150, 170, 210);
    heading.Border.VisibleBorders.SetValues(false, false, false, true);
    dv::TParaInfo &caption = *style.ParaStyles().Add(); // psCaption
    caption.Alignment = dv::dvaCenter;
    caption.SpaceAfter = 6;

    style.ListStyles().Clear();
    AddList(style, dv::dvlstDecimal, "%0:s.");
    AddList(style, dv::dvlstBullet, "\x95");
}

void FillSampleDocument(dv::TCustomDVData &document)
{
    AddParagraph(document, {{"The rich-text library", stTitle}}, psTitle);
    AddParagraph(document, {{"One document in the kit's three rich-text controls: the ", stNormal},
                            {"editor", stBold},
                            {", the read-only ", stNormal},
                            {"viewer", stBold},
                            {" and the ", stNormal},
                            {"print preview", stBold},
                            {". Type in the editor; Ctrl+Z undoes and Ctrl+Shift+Z redoes.", stNormal}});

    AddParagraph(document, {{"Text styles", stHeading}}, psHeading);
    AddParagraph(document, {{"Bold", stBold},
                            {", ", stNormal},
                            {"italic", stItalic},
                            {", ", stNormal},
                            {"underlined", stUnderline},
                            {", ", stNormal},
                            {"struck out", stStrikeOut},
                            {", ", stNormal},
                            {"coloured", stColoured},
                            {", ", stNormal},
                            {"highlighted", stHighlighted},
                            {", ", stNormal},
                            {"monospaced", stMonospace},
                            {", H", stNormal},
                            {"2", stSubscript},
                            {"O and E = mc", stNormal},
                            {"2", stSuperscript},
                            {".", stNormal}});

    AddParagraph(document, {{"Lists", stHeading}}, psHeading);
    AddListItem(document, lsNumbered, "Choose a master password you can remember.");
    AddListItem(document, lsNumbered, "Add a folder for every part of your life.");
    AddListItem(document, lsNumbered, "Save the vault and keep a copy elsewhere.");
    AddListItem(document, lsBulleted, "Bullets mark items in no order.");
    AddListItem(document, lsBulleted, "Each list keeps its own numbering.");

    AddParagraph(document, {{"A picture", stHeading}}, psHeading);
    auto picture = std::make_unique<dv::TDVGraphicItemInfo>(&document, Padlock(), 0);
    picture->ParaNo = psCaption;
    document.AddItem(QByteArray(), std::move(picture));
    AddParagraph(document, {{"A picture item, centred with its paragraph.", stItalic}}, psCaption);

    AddParagraph(document, {{"A table", stHeading}}, psHeading);
    auto table = AccountTable(document);
    table->ParaNo = psNormal;
    document.AddItem(QByteArray(), std::move(table));

    AddParagraph(document, {{"Embedded controls", stHeading}}, psHeading);
    AddControls(document);

    AddParagraph(document, {{"Links and checkpoints", stHeading}}, psHeading);
    // The checkpoint sits on the paragraph's first item.
    document.AddCheckpoint("Details", false, dv::TDVTag::FromString("Details"));
    AddParagraph(document, {{"A hyperlink: ", stNormal}});
    document.AddTextTagged("https://example.org/brimvane", stLink,
                           dv::TDVTag::FromString("https://example.org/brimvane"), -1);
    document.AddTextItem(". A checkpoint named \"Details\" marks this paragraph (the small mark at its start).",
                         stNormal, -1);
}

} // namespace gallery
