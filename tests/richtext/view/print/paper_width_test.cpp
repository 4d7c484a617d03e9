#include "print_test_fixture.h"

#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "support/pixel_count.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::NormalStyle;

// A picture of one colour, w x h pixels.
std::unique_ptr<TBitmap> Plain(QRgb colour, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

// The box of every pixel that is not white.
QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

// What a document printed on 5 x 4 inch pages with half-inch margins shows: every page as an image, the
// text runs drawn on the pages in order, the printable rectangle and the widths the layout took.
struct PrintedDocument
{
    std::vector<QImage> Pages;
    QByteArrayList Runs;
    QRect Printable;
    int DocumentWidth = 0;
    int WrapWidth = 0;
};

// A view holding numbered words around what is too wide for paper: a picture 20 times as wide as high and
// wider than the page, a table of pixel-wide columns and a table with a width wider than the page, a
// paragraph holding one word longer than a line, and a table whose cells hold such words (its columns
// cannot be narrower than the page).
class PaperWidthTest : public dv_test::DocViewFixture
{
protected:
    static constexpr QRgb Red = qRgb(255, 0, 0);
    static const QByteArray LongWord;

    PaperWidthTest()
    {
        AddWords(40);
        auto picture = std::make_unique<TDVGraphicItemInfo>(&Data(), Plain(Red, 4, 4), 0);
        picture->StretchedWidth = 2000;
        picture->StretchedHeight = 100;
        Data().AddItem("", std::move(picture));
        AddWords(40);
        AddTable(3, 4, [](TDVTableItemInfo &table) {
            for (int r = 0; r < table.Rows->Count(); ++r)
                for (int c = 0; c < table.Rows->GetColCount(); ++c)
                    table.GetCell(r, c)->BestWidth = 400;
        });
        AddWords(20);
        AddTable(2, 3, [](TDVTableItemInfo &table) { table.BestWidth = 1500; });
        AddWords(20);
        const QByteArray before = "w" + QByteArray::number(FWordNo++);
        Data().AddTextItem(before + " " + LongWord + " w" + QByteArray::number(FWordNo++), NormalStyle, 0);
        AddWords(20);
        // Cells of words wider than the page: the columns stay that wide and the page cuts the table.
        auto wide = std::make_unique<TDVTableItemInfo>(1, 3, &Data());
        for (int c = 0; c < 3; ++c) {
            TDVTableCellData &cell = *wide->GetCell(0, c);
            cell.Clear();
            cell.AddTextItem(QByteArray(120, 'z'), NormalStyle, 0);
        }
        Data().AddItem(QByteArray(), std::move(wide));
        AddWords(20);
        View->Format();
    }

    void AddWords(int count)
    {
        QByteArray text;
        for (int w = 0; w < count; ++w)
            text += "w" + QByteArray::number(FWordNo++) + ' ';
        Data().AddTextItem(text.trimmed(), NormalStyle, 0);
    }

    template <typename Setup> void AddTable(int rowCount, int colCount, Setup setup)
    {
        auto table = std::make_unique<TDVTableItemInfo>(rowCount, colCount, &Data());
        table->CellPadding = 3;
        table->BorderWidth = 1;
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < colCount; ++c) {
                TDVTableCellData &cell = *table->GetCell(r, c);
                cell.Clear();
                cell.AddTextItem("Q" + QByteArray::number(FTableNo) + QByteArray::number(r) + "x" +
                                     QByteArray::number(c),
                                 NormalStyle, 0);
            }
        setup(*table);
        ++FTableNo;
        Data().AddItem(QByteArray(), std::move(table));
    }

    // The document printed at ppi; text is drawn by the sheet as usual and recorded on the way.
    PrintedDocument PrintAt(int ppi)
    {
        PrintedDocument printed;
        Style.OnDrawStyleText = [&printed](TDVStyle &, const QByteArray &text, bv::platform::Canvas &, int, int, int,
                                           int, int, int, TDVTextDrawStates, bool &) { printed.Runs.append(text); };
        const int margin = ppi / 2;
        QImage page(5 * ppi, 4 * ppi, QImage::Format_RGB32);
        printed.Printable = QRect(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
        QPainter painter(&page);
        bv::platform::Canvas device(&painter, bv::platform::TextMetricsSource::Fixed);
        device.SetPixelsPerInch(ppi, ppi);
        TDVPrint print;
        print.PrintView().SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        print.AssignSource(*View);
        EXPECT_TRUE(print.FormatPages(device, page.width(), page.height(), {margin, margin, margin, margin}));
        printed.DocumentWidth = print.MainData().DocumentWidth;
        printed.WrapWidth = print.MainData().WrapWidth;
        for (int pageNo = 1; pageNo <= print.PagesCount(); ++pageNo) {
            page.fill(Qt::white);
            print.MainData().DrawPage(pageNo, device, false, false);
            printed.Pages.push_back(page.copy());
        }
        painter.end();
        Style.OnDrawStyleText = nullptr;
        return printed;
    }

    int FWordNo = 0;
    int FTableNo = 0;
};

const QByteArray PaperWidthTest::LongWord = "long" + QByteArray(300, 'x') + "word";

TEST_F(PaperWidthTest, EveryPageKeepsItsInkInsideThePrintableAreaAndEveryWordIsPrinted)
{
    // The view scrolls sideways to its widest item; paper does not.
    ASSERT_GT(Data().DocumentWidth, 1500);
    for (const int ppi : {96, 150}) {
        SCOPED_TRACE(ppi);
        const PrintedDocument printed = PrintAt(ppi);
        ASSERT_FALSE(printed.Pages.empty());
        const int textWidth = printed.Printable.width() - ScaleXToDevice(View->LeftMargin + View->RightMargin,
                                                                         TDVDeviceResolution{96, 96, ppi, ppi});
        EXPECT_EQ(printed.DocumentWidth, textWidth);
        EXPECT_EQ(printed.WrapWidth, textWidth);
        for (size_t p = 0; p < printed.Pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QRect ink = InkBox(printed.Pages[p]);
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(printed.Printable.contains(ink))
                << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        }
        // Every numbered word of the text and every cell of the tables that fit, in document order; the long
        // word in pieces on consecutive lines.
        QByteArray all;
        for (const QByteArray &run : printed.Runs)
            all += run + ' ';
        QStringList expected;
        for (int w = 0; w < FWordNo; ++w)
            expected.append(QStringLiteral("w%1").arg(w));
        QStringList words;
        for (const QString &token : dv_test::Tokens(all))
            if (token.startsWith('w'))
                words.append(token);
        EXPECT_EQ(words, expected);
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < (t == 0 ? 3 : 2); ++r)
                for (int c = 0; c < (t == 0 ? 4 : 3); ++c)
                    EXPECT_TRUE(all.contains(QStringLiteral("Q%1%2x%3").arg(t).arg(r).arg(c).toLatin1()))
                        << t << r << c;
        EXPECT_TRUE(printed.Runs.join().contains(LongWord));
    }
}

TEST_F(PaperWidthTest, APictureWiderThanThePageIsPrintedShrunkToTheLineKeepingItsProportions)
{
    for (const int ppi : {96, 150}) {
        SCOPED_TRACE(ppi);
        const PrintedDocument printed = PrintAt(ppi);
        QRect picture;
        for (const QImage &page : printed.Pages)
            picture |= bv::testing::ExtentOf(page, Red).Box;
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_NEAR(picture.width(), printed.WrapWidth, 1);
        EXPECT_NEAR(picture.height(), printed.WrapWidth / 20.0, 1.5);
        EXPECT_TRUE(printed.Printable.contains(picture));
    }
}

} // namespace
} // namespace dv
