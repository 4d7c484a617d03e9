#pragma once

// A whole rich-text document as a user builds one, for tests that save it in every format and read it back or
// hand it to other programs: text styles (plain, bold, Unicode, Symbol, a hyperlink), paragraph styles, a list of
// three levels with numbers and bullets (one marker restarts its numbering), pictures (bitmap, JPEG, PNG and both
// kinds of metafile), a table with merged cells and cell colours of their own, a checkpoint, a tab, a horizontal
// line and a page break. Texts hold the characters formats must escape ("&", "<", ">", runs of blanks, a no-break
// space).

#include "support/metafile_bytes.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <memory>

namespace dv_test {

// Text styles of the whole document.
struct WholeDocumentStyles
{
    static constexpr int Normal = 0;
    static constexpr int Bold = 1;
    static constexpr int Unicode = 2;
    static constexpr int Symbol = 3;
    static constexpr int Link = 4;
    // Paragraph styles.
    static constexpr int PlainPara = 0;
    static constexpr int CentredPara = 1;
    static constexpr int IndentedPara = 2;
};

// Replaces the sheet's text, paragraph and list styles with those the whole document uses.
inline void SetUpWholeDocumentStyle(dv::TDVStyle &style)
{
    using S = WholeDocumentStyles;
    auto addFont = [&style](const char *name, int size) -> dv::TFontInfo & {
        dv::TFontInfo &font = *style.TextStyles().Add();
        font.FontName = QString::fromLatin1(name);
        font.Size = size;
        return font;
    };
    style.TextStyles().Clear();
    addFont("DejaVu Sans", 10);
    addFont("DejaVu Sans", 12).Style = {dv::fsBold};
    addFont("DejaVu Sans", 10).Unicode = true;
    addFont("Symbol", 10);
    dv::TFontInfo &link = addFont("DejaVu Sans", 10);
    link.Jump = true;
    link.Color = 0xC04000;
    link.Style = {dv::fsUnderline};
    static_assert(S::Link == 4);

    style.ParaStyles().Clear();
    style.ParaStyles().Add();
    style.ParaStyles().Add()->Alignment = dv::dvaCenter;
    dv::TParaInfo &indented = *style.ParaStyles().Add();
    indented.LeftIndent = 24;
    indented.Background.Color = 0xE0FFFF;

    style.ListStyles().Clear();
    dv::TDVListInfo &list = *style.ListStyles().Add();
    dv::TDVListLevel &numbers = *list.Levels.Add();
    numbers.SetListType(dv::dvlstDecimal);
    numbers.SetFormatString("%0:s.");
    numbers.SetLeftIndent(24);
    dv::TDVListLevel &bullets = *list.Levels.Add();
    bullets.SetListType(dv::dvlstUnicodeBullet);
    bullets.SetFormatStringW(QString(QChar(0x2022)));
    bullets.SetLeftIndent(48);
    bullets.SetMarkerIndent(24);
    dv::TDVListLevel &letters = *list.Levels.Add();
    letters.SetListType(dv::dvlstLowerRoman);
    letters.SetFormatString("%2:s)");
    letters.SetLeftIndent(72);
    letters.SetMarkerIndent(48);
}

enum class WholeDocumentPictureKind { Bitmap, JPEG, PNG };

// A picture of w x h pixels in two colours, as a bitmap, a JPEG or a PNG image.
inline std::unique_ptr<dv::TGraphic> WholeDocumentPicture(WholeDocumentPictureKind kind, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(200, 40, 40));
    std::unique_ptr<dv::TGraphic> graphic;
    switch (kind) {
    case WholeDocumentPictureKind::Bitmap:
        graphic = std::make_unique<dv::TBitmap>();
        break;
    case WholeDocumentPictureKind::JPEG:
        graphic = std::make_unique<dv::TJPEGImage>();
        break;
    case WholeDocumentPictureKind::PNG:
        graphic = std::make_unique<dv::TPngImage>();
        break;
    }
    graphic->SetImage(image);
    return graphic;
}

// A metafile picture of its bytes (an enhanced or a placeable Windows metafile).
inline std::unique_ptr<dv::TGraphic> WholeDocumentMetafile(const QByteArray &bytes)
{
    auto metafile = std::make_unique<dv::TMetafile>();
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (!metafile->LoadFromStream(buffer))
        return nullptr;
    return metafile;
}

// UTF-16 bytes (low byte first) of text, as a Unicode text item holds them.
inline QByteArray WholeDocumentUnicode(const QString &text)
{
    return dv::WideStringToRawUnicode(text);
}

// Fills data (whose style sheet SetUpWholeDocumentStyle prepared) with the whole document. Returns the table.
inline dv::TDVTableItemInfo &FillWholeDocument(dv::TCustomDVData &data)
{
    using S = WholeDocumentStyles;
    auto addMarker = [&data](int level, bool reset) {
        auto marker = std::make_unique<dv::TDVMarkerItemInfo>(&data, 0, level, 1, reset);
        data.AddItem(QByteArray(), std::move(marker));
        data.AddMarkerToList(data.GetItemCount() - 1);
    };
    auto addUnicode = [&data](const QString &text, int paraNo) {
        data.AddTextItem(WholeDocumentUnicode(text), S::Unicode, paraNo);
    };

    data.AddTextItem("Vault & notes <export>", S::Bold, S::CentredPara);

    data.AddCheckpoint("intro", false, dv::TDVTag());
    data.AddTextItem("Plain text with  two blanks, \"quotes\" & a ", S::Normal, S::PlainPara);
    data.AddTextItem("bold", S::Bold, -1);
    data.AddTextItem(" word; ", S::Normal, -1);
    addUnicode(QString::fromUtf8("Unicode: Gr\u00FC\u00DFe \u03B1\u03B2 \u2192 \u20AC\u00A0end"), -1);
    data.AddTextItem(" symbols ", S::Normal, -1);
    data.AddTextItem("abp\xB0", S::Symbol, -1);
    data.AddTextItem(" and a ", S::Normal, -1);
    data.AddTextItem("link & more", S::Link, -1);
    data.GetItem(data.GetItemCount() - 1)->SetHint("Opens \"the\" page & more");

    data.AddTextItem("Name", S::Normal, S::IndentedPara);
    auto tab = std::make_unique<dv::TDVTabItemInfo>(&data);
    tab->ParaNo = -1;
    data.AddItem(QByteArray(), std::move(tab));
    data.AddTextItem("value after a tab", S::Normal, -1);

    addMarker(0, false);
    data.AddTextItem("first number", S::Normal, -1);
    addMarker(1, false);
    data.AddTextItem("a bullet", S::Normal, -1);
    addMarker(2, false);
    data.AddTextItem("roman one", S::Normal, -1);
    addMarker(2, false);
    data.AddTextItem("roman two", S::Normal, -1);
    addMarker(0, false);
    data.AddTextItem("second number", S::Normal, -1);
    addMarker(0, true);
    data.AddTextItem("restarted number", S::Normal, -1);

    data.AddItem(QByteArray(), std::make_unique<dv::TDVBreakItemInfo>(&data));

    data.AddTextItem("Pictures: ", S::Normal, S::PlainPara);
    using Kind = WholeDocumentPictureKind;
    std::unique_ptr<dv::TGraphic> pictures[] = {
        WholeDocumentPicture(Kind::Bitmap, 8, 6), WholeDocumentPicture(Kind::JPEG, 16, 8),
        WholeDocumentPicture(Kind::PNG, 12, 10), WholeDocumentMetafile(dv::testing::EnhancedMetafileBytes()),
        WholeDocumentMetafile(dv::testing::WindowsMetafileBytes())};
    for (std::unique_ptr<dv::TGraphic> &picture : pictures) {
        data.AddItem(QByteArray(), std::make_unique<dv::TDVGraphicItemInfo>(&data, std::move(picture), 0));
        data.GetItem(data.GetItemCount() - 1)->ItemOptions |= dv::dvioContinuesPara;
    }

    auto table = std::make_unique<dv::TDVTableItemInfo>(3, 3, &data);
    dv::TDVTableItemInfo &tableRef = *table;
    data.AddItem(QByteArray(), std::move(table));
    const char *texts[3][3] = {{"Site", "User", "Note"}, {"bank & co", "", "a<b"}, {"mail", "me", "x"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (dv::TDVTableCellData *cell = tableRef.GetCell(r, c))
                cell->SetItemTextRaw(0, texts[r][c]);
    tableRef.GetCell(0, 0)->GetItem(0)->StyleNo = S::Bold;
    tableRef.Rows->MergeCells(1, 0, false, true, 1, 2);
    tableRef.Rows->MergeCells(1, 2, false, true, 2, 1);
    // Cells in styles of their own: a Symbol text, a centred paragraph.
    tableRef.GetCell(1, 2)->GetItem(0)->StyleNo = S::Symbol;
    tableRef.GetCell(0, 1)->GetItem(0)->ParaNo = S::CentredPara;
    tableRef.GetCell(0, 1)->Color = 0x00FFFF;
    tableRef.GetCell(2, 0)->Color = 0xFF8080;

    data.AddTextItem("After the page break", S::Normal, S::PlainPara);
    data.GetItem(data.GetItemCount() - 1)->ItemOptions |= dv::dvioPageBreakBefore;
    data.AddTextItem("Last line.", S::Normal, S::PlainPara);
    return tableRef;
}

} // namespace dv_test
