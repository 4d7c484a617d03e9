/*
 * Writes a table as HTML or as separated plain text. For HTML, a short-lived writer emits the
 * table tag, then its rows and cells, and hands the content of a cell back to the document writer
 * with an adjusted copy of the save context. Two flags steer the markup: full CSS output puts
 * colours and pictures into style attributes, while the style sheet option alone keeps the HTML
 * attributes and adds styles for what they cannot express. The picture counter in the context is
 * shared, so it has to be carried from cell to cell.
 */
#include "base/code_page.h"
#include "base/delphi_math.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/writers/html_css_writer.h"
#include "richtext/model/writers/html_font_writer.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_page_settings.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/text_writer.h"
#include "richtext/model/writers/writer_helpers.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QDir>

#include <array>
#include <utility>
#include <vector>

namespace dv {

namespace {

// The HTML of a length: its magnitude and "%" for a percentage (in double quotes when quoted), the number of
// pixels, or nothing for 0.
QByteArray FormatHTMLLength(int value, bool quoted)
{
    // Zero means that no size is set; the empty result makes Attr leave the whole attribute out.
    if (value == 0)
        return {};
    if (value > 0)
        return QByteArray::number(value);
    // Widened before the sign change because the negation of the smallest int does not fit an int.
    // A value of -30 becomes 30%.
    const QByteArray percent = QByteArray::number(-static_cast<int64_t>(value)) + '%';
    return quoted ? '"' + percent + '"' : percent;
}

// A length in CSS: pixels with their unit, a percentage, or nothing for 0.
QByteArray CSSLength(int value)
{
    // Taken without quotes, as the text goes inside a style attribute: 120 gives 120px and -30
    // gives 30%.
    const QByteArray length = FormatHTMLLength(value, false);
    return value > 0 ? length + "px" : length;
}

// The valign word of an alignment; nothing for the default (the row's).
QByteArray VAlignWord(TDVCellVAlign align)
{
    static constexpr std::array<const char *, 4> Words{"top", "middle", "bottom", ""};
    // Values past the end of the list are clamped to the last, empty word, so they produce no
    // valign attribute.
    return Words[std::min<size_t>(align, Words.size() - 1)];
}

// Hidden sides as CSS, in the order top, right, bottom, left.
void AppendHiddenSides(QByteArray &style, const TDVBooleanRect &sides)
{
    if (!sides.Top)
        AppendAttribute(style, "border-top: none;");
    if (!sides.Right)
        AppendAttribute(style, "border-right: none;");
    if (!sides.Bottom)
        AppendAttribute(style, "border-bottom: none;");
    if (!sides.Left)
        AppendAttribute(style, "border-left: none;");
}

QByteArray FourColors(const char *format, bv::TColor a, bv::TColor b)
{
    // With the pattern "%1 %2 %2 %1" the first colour goes to the top and left sides and the
    // second to the right and bottom. Passing the light colour first looks raised, passing it
    // second looks lowered.
    return QByteArray(format).replace("%1", FormatHTMLColor(a)).replace("%2", FormatHTMLColor(b));
}

bool IsPictureStyle(TDVItemBackgroundStyle style)
{
    // These two styles show the picture once and are written as centred without repeat. The others
    // rely on the CSS default, which tiles from the top left.
    return style == dvbsStretched || style == dvbsCentered;
}

// Writes rows of one table as an HTML table element.
class TableHTMLWriter
{
public:
    // HTML has one cellspacing for both directions, so the two spacings are averaged: 2 and 4 give
    // 3. The table, stream and context are held by reference and must outlive the writer.
    TableHTMLWriter(const TDVTableItemInfo &table, std::vector<int> rows, QIODevice &stream, TCustomDVData *document,
                    int itemNo, TDVHTMLSaveContext &context)
        : FTable(table), FRows(std::move(rows)), FStream(stream), FDocument(document), FItemNo(itemNo),
          FContext(context), FUseCSS(context.CSS), FCSS(context.CSS || (context.Options & dvsoUseStyleSheets) != 0),
          FSpacing(bv::Round((table.CellVSpacing + table.CellHSpacing) / 2.0))
    {
    }

    void Write();

private:
    QByteArray Attr(const QByteArray &name, const QByteArray &value, const QByteArray &defaultValue = {}) const;
    QByteArray ColorAttr(const char *name, bv::TColor color) const;
    QByteArray TableBorderAttr() const;
    QByteArray TableBorderColorAttrs() const;
    QByteArray TableStyleAttr();
    QByteArray CellBorderCSS(const TDVTableCellData *cell) const;
    QByteArray CellStyleAttr(TDVTableCellData &cell);
    QByteArray CellSizeAttrs(const TDVTableCellData &cell) const;
    QByteArray BackgroundAttrs(const TDVBackground *background, bv::TColor color, bv::TColor defaultColor,
                               bv::TColor pictureColor, int itemNo, const QByteArray &fileName,
                               TCustomDVData *document);
    QByteArray PictureLocation(const TDVBackground *background, bv::TColor color, int itemNo,
                               const QByteArray &fileName, TCustomDVData *document);
    void WriteCell(TDVTableCellData &cell);
    bool XHTML() const { return IsXHTMLOutput(FContext.Options, FUseCSS); }
    // The border width the table attribute leaves to CSS.
    bool BorderWidthInCSS() const { return FCSS && FTable.BorderWidth <= 0 && FTable.CellBorderWidth != 0; }

    const TDVTableItemInfo &FTable;
    const std::vector<int> FRows;
    QIODevice &FStream;
    TCustomDVData *FDocument;
    int FItemNo;
    TDVHTMLSaveContext &FContext;
    // Full CSS output; whenever it is set, FCSS is set too.
    bool FUseCSS;
    // Style attributes may be written, either as full CSS or as an addition to the HTML
    // attributes.
    bool FCSS;
    // Can be negative, which TableStyleAttr turns into collapsed borders.
    int FSpacing;
};

QByteArray TableHTMLWriter::Attr(const QByteArray &name, const QByteArray &value, const QByteArray &defaultValue) const
{
    // Dropping defaults keeps the tags short: a colspan of "1" is not written. The result brings
    // its own leading space, so callers can join the pieces directly.
    if (value.isEmpty() || value == defaultValue)
        return {};
    return ' ' + name + '=' + FormatHTMLAttrValue(value, FContext.Options, FUseCSS);
}

QByteArray TableHTMLWriter::ColorAttr(const char *name, bv::TColor color) const
{
    return Attr(name, FormatHTMLColor(color, true));
}

QByteArray TableHTMLWriter::TableBorderAttr() const
{
    // Browsers draw cell borders only when the border attribute is not 0. A table without its own
    // border but with cell borders therefore gets 1 here, and TableStyleAttr sets the table's own
    // width back to 0px.
    if (BorderWidthInCSS())
        // An element has one style attribute: the table's style starts with the width.
        return " border=" + FormatHTMLAttrNumber(1, FContext.Options, FUseCSS);
    return " border=" + FormatHTMLAttrNumber(FTable.BorderWidth, FContext.Options, FUseCSS);
}

QByteArray TableHTMLWriter::TableBorderColorAttrs() const
{
    // In full CSS output TableStyleAttr writes these colours instead.
    if (FUseCSS)
        return {};
    switch (FTable.BorderStyle) {
    case dvtbColor:
        return ColorAttr("bordercolor", FTable.BorderColor);
    case dvtbRaisedColor:
        return ColorAttr("bordercolorlight", FTable.BorderLightColor) +
               ColorAttr("bordercolordark", FTable.BorderColor);
    // Lowered is the raised case with the two colours exchanged, so the dark one lands on the lit
    // sides.
    case dvtbLoweredColor:
        return ColorAttr("bordercolorlight", FTable.BorderColor) +
               ColorAttr("bordercolordark", FTable.BorderLightColor);
    default:
        return {};
    }
}

QByteArray TableHTMLWriter::PictureLocation(const TDVBackground *background, bv::TColor color, int itemNo,
                                            const QByteArray &fileName, TCustomDVData *document)
{
    const TGraphic *picture = background != nullptr ? background->GetImage() : nullptr;
    // Nothing is asked of the host and no file is saved unless there is a picture to show.
    if (picture == nullptr || picture->Empty())
        return {};
    // A picture without a colour of its own behind it is saved against the colour of its
    // surroundings, which WriteCell sets to the colour of the enclosing cell.
    if (color == bv::clNone)
        color = FContext.BackgroundColor;
    const bool useFileName = (FContext.Options & dvsoUseItemImageFileNames) != 0 && !fileName.isEmpty();
    QByteArray location;
    // The sources are tried in a fixed order: the host's answer, then the picture's own file name
    // if the options ask for it, then a newly saved file. An answer from the host ends the search
    // even when it is empty.
    if (const std::optional<QByteArray> hostLocation =
            HostImageLocation(document, itemNo, FContext.Path, static_cast<uint32_t>(color)))
        location = *hostLocation; // empty: the host wants no background picture
    else if (useFileName)
        location = QDir(QString::fromLocal8Bit(FContext.Path))
                       .relativeFilePath(QString::fromLocal8Bit(fileName))
                       .toLocal8Bit();
    else
        location = SaveHTMLPictureFile(*document, *picture, dvhtmlSaveJPEG, color, FContext);
    // An empty location stays empty, which callers take as having no picture.
    return location.isEmpty() ? QByteArray() : MakeHTMLPath(location, FContext.Options, DocumentCodePage(document));
}

QByteArray TableHTMLWriter::BackgroundAttrs(const TDVBackground *background, bv::TColor color, bv::TColor defaultColor,
                                            bv::TColor pictureColor, int itemNo, const QByteArray &fileName,
                                            TCustomDVData *document)
{
    // The style methods place the picture in full CSS output. Returning before PictureLocation
    // keeps one picture from being saved twice.
    if (FUseCSS)
        return {};
    // A cell coloured like its table gets no bgcolor. The picture has a separate colour, since a
    // cell without its own colour still shows one behind its picture.
    QByteArray attrs = Attr("bgcolor", FormatHTMLColor(color, true), FormatHTMLColor(defaultColor, true));
    const QByteArray location = PictureLocation(background, pictureColor, itemNo, fileName, document);
    if (!location.isEmpty())
        attrs += " background=\"" + HTMLQuotedAttributeText(location) + '"';
    return attrs;
}

QByteArray TableHTMLWriter::TableStyleAttr()
{
    if (!FCSS)
        return {};
    QByteArray style;
    // The counterpart of the border attribute of 1 written by TableBorderAttr under the same
    // condition.
    if (BorderWidthInCSS())
        AppendAttribute(style, "border-width: 0px;");
    switch (FTable.BorderStyle) {
    case dvtbLowered:
        AppendAttribute(style, "border-style: inset;");
        break;
    case dvtbColor:
        // Without full CSS the bordercolor attribute already carries this single colour.
        if (FUseCSS)
            AppendAttribute(style, "border-color: " + FormatHTMLColor(FTable.BorderColor) + ';');
        break;
    case dvtbRaisedColor:
        AppendAttribute(style, FourColors("border-color: %1 %2 %2 %1; border-style: solid;", FTable.BorderLightColor,
                                          FTable.BorderColor));
        break;
    case dvtbLoweredColor:
        AppendAttribute(style, FourColors("border-color: %1 %2 %2 %1; border-style: solid;", FTable.BorderColor,
                                          FTable.BorderLightColor));
        break;
    // Needs no style, as browsers draw the border attribute of a table as outset by default.
    case dvtbRaised:
        break;
    }
    const TDVBackground *background = FTable.Background.get();
    if (background != nullptr && IsPictureStyle(background->GetItemBackgroundStyle()))
        AppendAttribute(style, "background-position: center center; background-repeat: no-repeat;");
    // The matching branch for the HTML attributes is in BackgroundAttrs; in either mode one of the
    // two asks for the location.
    if (FUseCSS) {
        const QByteArray location =
            PictureLocation(background, FTable.Color, FItemNo, FTable.BackgroundImageFileName, FDocument);
        if (!location.isEmpty())
            AppendAttribute(style, "background-image: url('" + HTMLQuotedAttributeText(location) + "');");
    }
    if (FTable.Color != bv::clNone)
        AppendAttribute(style, "background-color: " + FormatHTMLColor(FTable.Color) + ';');
    // HTML spacing cannot make borders overlap, so a negative spacing is expressed by collapsing
    // them.
    if (FSpacing < 0)
        AppendAttribute(style, "border-collapse: collapse;");
    // Hidden sides matter only when the table has a border to hide.
    if (FTable.BorderWidth > 0)
        AppendHiddenSides(style, FTable.VisibleBorders);
    return HTMLStyleAttribute(style);
}

QByteArray TableHTMLWriter::CellBorderCSS(const TDVTableCellData *cell) const
{
    if (!FCSS)
        return {};
    // Each colour falls back to the table's on its own, so a cell may override just one of the
    // two. A null cell takes both from the table.
    const bv::TColor color =
        cell != nullptr && cell->BorderColor != bv::clNone ? cell->BorderColor : FTable.CellBorderColor;
    const bv::TColor lightColor =
        cell != nullptr && cell->BorderLightColor != bv::clNone ? cell->BorderLightColor : FTable.CellBorderLightColor;
    const int tableWidth = FTable.BorderWidth;
    const int cellWidth = FTable.CellBorderWidth;
    QByteArray css;
    // The border attribute already gives cells a 1 pixel border, or none when it is 0. Widths of 1
    // and 1, or 3 for the table and 1 for the cells, need no style; 0 and 1, or 2 and 2, do.
    if (!((tableWidth == cellWidth && tableWidth <= 1) || (cellWidth == 1 && tableWidth > 1)))
        AppendAttribute(css, "border-width: " + QByteArray::number(cellWidth) + "px;");
    // Without a visible border its colours and line style have no effect, so just the width is
    // returned.
    if (cellWidth <= 0)
        return css;
    const char *colors = "border-color: %1 %2 %2 %1; border-style: solid;";
    switch (FTable.CellBorderStyle) {
    case dvtbRaised:
        AppendAttribute(css, "border-style: outset;");
        break;
    case dvtbLowered:
        AppendAttribute(css, "border-style: inset;");
        break;
    case dvtbColor:
        AppendAttribute(css, "border-color: " + FormatHTMLColor(color) + ';');
        break;
    case dvtbRaisedColor:
        AppendAttribute(css, FourColors(colors, lightColor, color));
        break;
    case dvtbLoweredColor:
        if (!(color == FTable.BorderColor && lightColor == FTable.BorderLightColor &&
              (FTable.BorderStyle == dvtbRaisedColor || FTable.BorderStyle == dvtbLoweredColor)))
            AppendAttribute(css, FourColors(colors, color, lightColor));
        break;
    }
    return css;
}

QByteArray TableHTMLWriter::CellSizeAttrs(const TDVTableCellData &cell) const
{
    // Here CellStyleAttr writes the size as CSS width and height; in the other modes it is left to
    // these attributes.
    if (FUseCSS && XHTML())
        return {};
    return Attr("width", FormatHTMLLength(cell.BestWidth, true)) +
           Attr("height", FormatHTMLLength(cell.BestHeight, true));
}

QByteArray TableHTMLWriter::CellStyleAttr(TDVTableCellData &cell)
{
    if (!FCSS)
        return {};
    QByteArray style;
    const bool ownBorderColors = cell.BorderColor != bv::clNone || cell.BorderLightColor != bv::clNone;
    // A cell without border colours of its own passes null and so gets the table's.
    AppendAttribute(style, CellBorderCSS(ownBorderColors ? &cell : nullptr));
    if (cell.GetBackgroundImage() != nullptr) {
        const TDVBackground *tableBackground = FTable.Background.get();
        if (IsPictureStyle(cell.GetBackgroundStyle()))
            AppendAttribute(style, "background-position: center center; background-repeat: no-repeat;");
        else if (tableBackground != nullptr && IsPictureStyle(tableBackground->GetItemBackgroundStyle()))
            AppendAttribute(style, "background-position: left top; background-repeat: repeat;");
        if (FUseCSS) {
            // The cell acts as the document of its own background, which belongs to none of its
            // items, hence the item number -1.
            const QByteArray location = PictureLocation(cell.Background(), FTable.GetCellColor(cell), -1,
                                                        cell.BackgroundImageFileName(), &cell);
            if (!location.isEmpty())
                AppendAttribute(style, "background-image: url('" + HTMLQuotedAttributeText(location) + "');");
        }
    }
    if (FTable.CellBorderWidth > 0)
        AppendHiddenSides(style, cell.VisibleBorders);
    // The table's background shows through a cell without a colour, so repeating the same colour
    // would add nothing.
    if (cell.Color != FTable.Color && cell.Color != bv::clNone)
        AppendAttribute(style, "background-color: " + FormatHTMLColor(cell.Color) + ';');
    // Uses the same condition as CellSizeAttrs, so that a size appears either as an attribute or
    // as a style and not as both.
    if (FUseCSS && XHTML()) {
        if (const QByteArray width = CSSLength(cell.BestWidth); !width.isEmpty())
            AppendAttribute(style, "width: " + width + ';');
        if (const QByteArray height = CSSLength(cell.BestHeight); !height.isEmpty())
            AppendAttribute(style, "height: " + height + ';');
    }
    return HTMLStyleAttribute(style);
}

bool HoldsOneEmptyParagraph(const TDVTableCellData &cell)
{
    // Only text style 0 and paragraph style 0 qualify. An empty paragraph in another style goes
    // through the full writer, which can keep its formatting.
    return cell.GetItemCount() == 1 && cell.GetItem(0)->StyleNo == 0 && cell.GetItem(0)->ParaNo == 0 &&
           cell.GetItemTextRaw(0).isEmpty();
}

void TableHTMLWriter::WriteCell(TDVTableCellData &cell)
{
    const bv::TColor shown = FTable.GetCellColor(cell);
    WriteToStream(FStream, "<td" + Attr("colspan", QByteArray::number(cell.ColSpan), "1") +
                               Attr("rowspan", QByteArray::number(cell.RowSpan), "1") + CellSizeAttrs(cell) +
                               Attr("valign", VAlignWord(cell.VAlign)) +
                               BackgroundAttrs(cell.Background(), cell.Color, FTable.Color, shown, -1,
                                               cell.BackgroundImageFileName(), &cell) +
                               CellStyleAttr(cell) + '>');
    if (HoldsOneEmptyParagraph(cell)) {
        // The line break keeps an otherwise empty cell one line high.
        WriteLineToStream(FStream, "<br" + GetEmptyElementEnd(FContext.Options, FUseCSS) + '>');
    } else {
        // Works on a copy, so the options and background colour set for this cell do not leak into
        // the next one.
        TDVHTMLSaveContext cellContext = FContext;
        // The content stands inside a page that is already begun, so it is written as a middle
        // part, with the flags for a first or last part removed.
        cellContext.Options =
            static_cast<uint16_t>((FContext.Options | dvsoMiddleOnly) & ~(dvsoFirstOnly | dvsoLastOnly));
        // Pictures inside the cell that have no colour of their own are then saved against the
        // colour the cell shows.
        cellContext.BackgroundColor = shown;
        const TDVHTMLPageSettings page;
        if (FUseCSS)
            SaveHTMLToStreamEx(cell, FStream, page, cellContext);
        else
            SaveHTMLToStream(cell, FStream, page, cellContext);
        // The one value taken back from the copy. Without it the next cell would start from the
        // same picture number and could reuse file names.
        FContext.ImageNumber = cellContext.ImageNumber;
    }
    WriteLineToStream(FStream, "</td>");
}

void TableHTMLWriter::Write()
{
    // Asks for the picture in attribute mode; in full CSS output this is empty and TableStyleAttr
    // asks instead.
    const QByteArray tableBackground = BackgroundAttrs(FTable.Background.get(), FTable.Color, bv::clNone, FTable.Color,
                                                       FItemNo, FTable.BackgroundImageFileName, FDocument);
    WriteLineToStream(FStream, "<table" + Attr("width", FormatHTMLLength(FTable.BestWidth, true)) + TableBorderAttr() +
                                   Attr("cellpadding", QByteArray::number(FTable.CellPadding)) +
                                   TableBorderColorAttrs() + Attr("cellspacing", QByteArray::number(FSpacing)) +
                                   tableBackground + TableStyleAttr() + '>');
    const TDVTableRows &rows = *FTable.Rows;
    for (const int r : FRows) {
        WriteLineToStream(FStream, "<tr" + Attr("valign", VAlignWord(rows.GetRow(r)->VAlign)) + '>');
        for (int c = 0; c < rows.GetColCount(); ++c)
            if (TDVTableCellData *cell = FTable.GetCell(r, c))
                WriteCell(*cell);
        WriteLineToStream(FStream, "</tr>");
    }
    WriteLineToStream(FStream, "</table>");
}

} // namespace

void TDVTableItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                                TDVHTMLSaveContext &context) const
{
    // Whole and partial saving share one path; the default range leaves the choice of rows to
    // SavedRows.
    SaveHTMLPart(stream, document, itemNo, itemText, context, {});
}

void TDVTableItemInfo::SaveHTMLPart(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &,
                                    TDVHTMLSaveContext &context, const TDVNestedRange &part) const
{
    TableHTMLWriter(*this, SavedRows(part), stream, document, itemNo, context).Write();
}

void TDVTableItemInfo::AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly,
                              int itemNo, const QByteArray &itemText) const
{
    AsTextPart(lineWidth, document, text, unicode, textOnly, itemNo, itemText, {});
}

void TDVTableItemInfo::AsTextPart(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly,
                                  int, const QByteArray &, const TDVNestedRange &part) const
{
    QByteArray rowSeparator = TextRowSeparator;
    QByteArray colSeparator = TextColSeparator;
    // The separators must have the encoding of the cell text around them, or the mixed bytes could
    // not be read as one Unicode string. Without a document or a style, code page 0 is used for
    // the conversion.
    if (unicode) {
        const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
        const uint32_t codePage = style != nullptr ? style->DefCodePage : 0;
        rowSeparator = WideStringToRawUnicode(bv::CodePageToWide(rowSeparator, static_cast<int>(codePage)));
        colSeparator = WideStringToRawUnicode(bv::CodePageToWide(colSeparator, static_cast<int>(codePage)));
    }
    // The text is gathered here and assigned at the end, so it replaces what the caller passed in
    // and is not appended to it.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    const int colCount = Rows->GetColCount();
    for (const int r : SavedRows(part)) {
        for (int c = 0; c < colCount; ++c) {
            // A cell being edited in place is written from its editor, which holds its items meanwhile.
            if (TDVTableCellData *cell = GetCell(r, c))
                SaveTextToStream(*cell->GetContentData(), QByteArray(), buffer, lineWidth, false, textOnly, unicode,
                                 false);
            // Written also after a covered slot that has no text, which keeps the columns aligned:
            // a row of 3 columns has 2 separators from the table whatever its spans.
            if (c < colCount - 1)
                buffer.write(colSeparator);
        }
        // Follows the last row as well, so the text of a table with rows ends in a row separator.
        buffer.write(rowSeparator);
    }
    text = out;
}

} // namespace dv
