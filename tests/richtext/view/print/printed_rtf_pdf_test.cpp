#include "richtext/view/controls/rtf_view_fixture.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "support/pdf_words.h"
#include "support/pixel_count.h"
#include "support/qt_string_print.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace dv {
namespace {

constexpr double MarginPoints = 54; // three quarters of an inch

// RTF read into a view that measures with the real fonts, printed and read back word by word with poppler.
using PrintedRTFTest = dv_test::RTFViewFixture;

#define SKIP_WITHOUT_PDFTOTEXT()                                                                                       \
    if (!bvtest::HasPdfToText())                                                                                       \
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

const QByteArray CellBorders = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                               "\\clbrdrr\\brdrs\\brdrw10";

// A two-row table between two paragraphs: a heading row, then a row whose first cell holds lineCount one-line
// paragraphs "Line 001" ... and whose second cell holds "Side"; bodyLines paragraphs "Text NNN" come first.
QByteArray TallRowDocument(int lineCount, int bodyLines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
                     "{\\colortbl;\\red220\\green230\\blue250;}\n\\pard\\plain\\f0\\fs22 Before the table\\par\n";
    for (int i = 1; i <= bodyLines; ++i)
        rtf += "Text " + QByteArray::number(i) + "\\par\n";
    const QByteArray row = "\\trowd\\trgaph108\\clcbpat1" + CellBorders + "\\cellx4000" + CellBorders + "\\cellx8000\n";
    rtf += row + "\\pard\\intbl\\plain\\f0\\fs22 Head A\\cell\\pard\\intbl Head B\\cell\\row\n";
    rtf += row + "\\pard\\intbl\\plain\\f0\\fs22 ";
    for (int i = 1; i <= lineCount; ++i)
        rtf += QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')).toLatin1() + (i < lineCount ? "\\par " : "");
    rtf += "\\cell\\pard\\intbl Side\\cell\\row\n\\pard\\plain\\f0\\fs22 After the table\\par}\n";
    return rtf;
}

// The same with the lines as rows of a table nested in the tall row's first cell.
QByteArray NestedTallRowDocument(int lineCount, int bodyLines)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n\\pard\\plain\\f0\\fs22 Before the table\\par\n";
    for (int i = 1; i <= bodyLines; ++i)
        rtf += "Text " + QByteArray::number(i) + "\\par\n";
    const QByteArray row = "\\trowd\\trgaph108" + CellBorders + "\\cellx4000" + CellBorders + "\\cellx8000\n";
    rtf += row + "\\pard\\intbl\\plain\\f0\\fs22 Head A\\cell\\pard\\intbl Head B\\cell\\row\n";
    for (int i = 1; i <= lineCount; ++i)
        rtf += "\\pard\\intbl\\itap2\\plain\\f0\\fs22 " +
               QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')).toLatin1() +
               "\\nestcell{\\*\\nesttableprops\\trowd\\trgaph108" + CellBorders +
               "\\cellx3000\\nestrow}{\\nonesttables\\par}\n";
    rtf += "\\pard\\intbl\\itap1\\plain\\f0\\fs22 \\cell\\pard\\intbl Side\\cell\n" + row +
           "\\row\n\\pard\\plain\\f0\\fs22 After the table\\par}\n";
    return rtf;
}

// The numbers of the "Line NNN" words in the order read, with the page each is on.
std::vector<std::pair<int, int>> NumberedLines(const bvtest::PdfWords &printed)
{
    std::vector<std::pair<int, int>> lines;
    for (size_t i = 0; i + 1 < printed.Words.size(); ++i)
        if (printed.Words[i].Text == QStringLiteral("Line"))
            lines.emplace_back(printed.Words[i + 1].Text.toInt(), printed.Words[i + 1].Page);
    return lines;
}

int PageOf(const bvtest::PdfWords &printed, const QString &word)
{
    for (const bvtest::PdfWord &w : printed.Words)
        if (w.Text == word)
            return w.Page;
    return -1;
}

// A row of 150 lines runs over several pages: it is divided between lines, so every line prints once, in
// order, inside the printable area; the rest of the row and the text after the table follow it. Whether the
// table begins the page or follows text, the row begins on the page where the table does, filling the room
// left there. Lines that are rows of a table nested in the cell are divided the same way.
TEST_F(PrintedRTFTest, ARowTallerThanAPagePrintsEveryLineOnceInsideThePrintableArea)
{
    SKIP_WITHOUT_PDFTOTEXT();
    const std::pair<const char *, QByteArray (*)(int, int)> documents[] = {
        {"lines in the cell", TallRowDocument}, {"rows of a table nested in the cell", NestedTallRowDocument}};
    for (const auto &[name, document] : documents)
        for (int bodyLines : {0, 25}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(bodyLines) + " lines before the table");
            View->Clear();
            LoadRTF(document(150, bodyLines));
            int pageCount = 0;
            const bvtest::PdfWords printed = Printed(&pageCount);
            ASSERT_EQ(printed.Error, QString());
            EXPECT_GE(pageCount, 3);
            EXPECT_EQ(static_cast<int>(printed.Pages.size()), pageCount);
            const auto lines = NumberedLines(printed);
            ASSERT_EQ(lines.size(), 150u);
            for (int i = 0; i < 150; ++i)
                EXPECT_EQ(lines[static_cast<size_t>(i)].first, i + 1);
            EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
            EXPECT_EQ(printed.Texts().count(QStringLiteral("Side")), 1);
            EXPECT_EQ(PageOf(printed, QStringLiteral("Before")), 0);
            EXPECT_EQ(PageOf(printed, QStringLiteral("Head")), 0);
            EXPECT_EQ(lines.front().second, 0);
            EXPECT_EQ(PageOf(printed, QStringLiteral("After")), lines.back().second);
            EXPECT_GT(lines.back().second, 1);
        }
}

// A table of a heading row, three rows joined by a first cell merged down them (\clvmgf, \clvmrg) and a last
// row; bodyLines paragraphs "Text NNN" come first. The merged cell holds mergedLines paragraphs "Line NNN"; the
// cell beside it in each of the three rows holds sideLines paragraphs "Cell NNN", numbered on from row to row.
QByteArray MergedRowsDocument(int mergedLines, int sideLines, int bodyLines)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n\\pard\\plain\\f0\\fs22 Before the table\\par\n";
    for (int i = 1; i <= bodyLines; ++i)
        rtf += "Text " + QByteArray::number(i) + "\\par\n";
    const auto paragraphs = [](const char *word, int first, int count) {
        QByteArray text;
        for (int i = first; i < first + count; ++i)
            text += QByteArray(word) + " " + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1() +
                    (i + 1 < first + count ? "\\par " : "");
        return text;
    };
    const auto row = [](const QByteArray &merge) {
        return "\\trowd\\trgaph108" + merge + CellBorders + "\\cellx4000" + CellBorders + "\\cellx8000\n";
    };
    rtf += row("") + "\\pard\\intbl\\plain\\f0\\fs22 Head A\\cell\\pard\\intbl Head B\\cell\\row\n";
    for (int r = 0; r < 3; ++r) {
        rtf += row(r == 0 ? "\\clvmgf" : "\\clvmrg") + "\\pard\\intbl\\plain\\f0\\fs22 " +
               (r == 0 ? paragraphs("Line", 1, mergedLines) : QByteArray()) + "\\cell\\pard\\intbl " +
               paragraphs("Cell", 1 + r * sideLines, sideLines) + "\\cell\\row\n";
    }
    rtf += row("") + "\\pard\\intbl\\plain\\f0\\fs22 Last A\\cell\\pard\\intbl Last B\\cell\\row\n";
    rtf += "\\pard\\plain\\f0\\fs22 After the table\\par}\n";
    return rtf;
}

// The numbers of the words following word, from the top of the first page down (page by page, top to bottom,
// left to right), with the page each is on.
std::vector<std::pair<int, int>> NumbersAfterFromTheTop(const bvtest::PdfWords &printed, const QString &word)
{
    std::vector<const bvtest::PdfWord *> numbers;
    for (size_t i = 0; i + 1 < printed.Words.size(); ++i)
        if (printed.Words[i].Text == word)
            numbers.push_back(&printed.Words[i + 1]);
    std::stable_sort(numbers.begin(), numbers.end(), [](const bvtest::PdfWord *a, const bvtest::PdfWord *b) {
        return std::tuple(a->Page, qRound(a->Box.top()), a->Box.left()) <
               std::tuple(b->Page, qRound(b->Box.top()), b->Box.left());
    });
    std::vector<std::pair<int, int>> result;
    for (const bvtest::PdfWord *number : numbers)
        result.emplace_back(number->Text.toInt(), number->Page);
    return result;
}

// Three rows joined by a merged cell, together taller than a page, run over several pages: they are divided
// between lines, so that every line of the merged cell and of the cells beside it prints once, in order,
// inside the printable area, whether the merged cell alone makes the rows tall or the cells beside it are
// tall too, and whether the table begins the page or follows text (the rows then begin in the room left
// there), filling every page they run over. The row after them and the text after the table follow.
TEST_F(PrintedRTFTest, RowsJoinedByAMergedCellTallerThanAPagePrintEveryLineOnce)
{
    SKIP_WITHOUT_PDFTOTEXT();
    struct Case
    {
        const char *Name;
        int MergedLines;
        int SideLines;
        int BodyLines;
    };
    const Case cases[] = {
        {"merged cell taller than a page, at the top", 150, 1, 0},
        {"merged cell taller than a page, after text", 150, 1, 25},
        {"merged cell beside tall cells, after text", 100, 60, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        View->Clear();
        LoadRTF(MergedRowsDocument(c.MergedLines, c.SideLines, c.BodyLines));
        int pageCount = 0;
        const bvtest::PdfWords printed = Printed(&pageCount);
        ASSERT_EQ(printed.Error, QString());
        EXPECT_GE(pageCount, 3);
        EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
        for (const auto &[word, count] :
             {std::pair{QStringLiteral("Line"), c.MergedLines}, std::pair{QStringLiteral("Cell"), 3 * c.SideLines}}) {
            SCOPED_TRACE(word.toStdString());
            const auto numbers = NumbersAfterFromTheTop(printed, word);
            ASSERT_EQ(numbers.size(), static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(numbers[static_cast<size_t>(i)].first, i + 1);
            EXPECT_EQ(numbers.front().second, 0);
        }
        const auto lines = NumbersAfterFromTheTop(printed, QStringLiteral("Line"));
        EXPECT_GT(lines.back().second, 1);
        // Every page the rows run over but their last is full: its lowest word lies less than three lines (of 11 pt
        // text) above the bottom margin.
        const int rowsEnd =
            std::max(lines.back().second, NumbersAfterFromTheTop(printed, QStringLiteral("Cell")).back().second);
        for (int page = 0; page < rowsEnd; ++page) {
            double lowest = 0;
            for (const bvtest::PdfWord &w : printed.Words)
                if (w.Page == page)
                    lowest = std::max(lowest, w.Box.bottom());
            EXPECT_GT(lowest, printed.Pages.at(static_cast<size_t>(page)).height() - MarginPoints - 40)
                << "page " << page;
        }
        EXPECT_EQ(PageOf(printed, QStringLiteral("Before")), 0);
        EXPECT_GE(PageOf(printed, QStringLiteral("Last")), lines.back().second);
        EXPECT_GE(PageOf(printed, QStringLiteral("After")), PageOf(printed, QStringLiteral("Last")));
        EXPECT_EQ(printed.Texts().count(QStringLiteral("Last")), 2);
    }
}

// A table whose first cell holds a red picture 1 inch wide and 25 inches high, beside "Side" (in a row of its
// own, or in a cell merged down two rows beside "Side" and "Below"), after a paragraph.
QByteArray TallPictureDocument(bool merged)
{
    QImage red(4, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const QByteArray picture = "{\\pict\\picw4\\pich100\\picwgoal1440\\pichgoal36000\\pngblip " + png.toHex() + "}";
    const auto row = [](const QByteArray &merge) {
        return "\\trowd\\trgaph108" + merge + CellBorders + "\\cellx4000" + CellBorders + "\\cellx8000\n";
    };
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n\\pard\\plain\\f0\\fs22 Before\\par\n";
    rtf += row(merged ? "\\clvmgf" : "") + "\\pard\\intbl\\plain\\f0\\fs22 " + picture +
           "\\cell\\pard\\intbl Side\\cell\\row\n";
    if (merged)
        rtf += row("\\clvmrg") + "\\pard\\intbl\\plain\\f0\\fs22 \\cell\\pard\\intbl Below\\cell\\row\n";
    return rtf + "\\pard\\plain\\f0\\fs22 After\\par}\n";
}

// Page pageNo (from 1) of a PDF rendered by poppler at dpi dots an inch in colour; null when it could not be.
QImage RenderedColourPage(const QString &pdf, int pageNo, int dpi)
{
    const QString page = pdf + QStringLiteral("-colour");
    QProcess renderer;
    renderer.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(pageNo),
                    QStringLiteral("-l"), QString::number(pageNo), QStringLiteral("-singlefile"), pdf, page});
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        return {};
    return QImage(page + QStringLiteral(".ppm"));
}

// A picture taller than a page in a cell prints in slices, one a page, each inside the printable area: the
// red rows of all pages together are as many as the picture is high (no slice printed twice, none lost), and
// the text after the table follows it.
TEST_F(PrintedRTFTest, APictureTallerThanAPageInACellPrintsInSlicesOnce)
{
    SKIP_WITHOUT_PDFTOTEXT();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    constexpr int Dpi = 50;
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "merged down two rows" : "in a row of its own");
        View->Clear();
        LoadRTF(TallPictureDocument(merged));
        int pageCount = 0;
        const bvtest::PdfWords printed = Printed(&pageCount);
        ASSERT_EQ(printed.Error, QString());
        EXPECT_GE(pageCount, 3);
        int redRows = 0;
        for (int pageNo = 1; pageNo <= pageCount; ++pageNo) {
            SCOPED_TRACE(pageNo);
            const QImage page = RenderedColourPage(Dir.filePath(QStringLiteral("printout.pdf")), pageNo, Dpi);
            ASSERT_FALSE(page.isNull());
            const int margin = Dpi * 3 / 4;
            for (int y = 0; y < page.height(); ++y) {
                int red = 0;
                for (int x = 0; x < page.width(); ++x) {
                    const QColor colour = page.pixelColor(x, y);
                    if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) {
                        ++red;
                        EXPECT_TRUE(x >= margin && x < page.width() - margin && y >= margin &&
                                    y < page.height() - margin)
                            << x << ", " << y;
                    }
                }
                redRows += red > 0 ? 1 : 0;
            }
        }
        EXPECT_NEAR(redRows, 25 * Dpi, 2 * pageCount);
        EXPECT_EQ(printed.Texts().count(QStringLiteral("Side")), 1);
        EXPECT_EQ(PageOf(printed, QStringLiteral("After")), pageCount - 1);
        EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
    }
}

// A row that fits on a page but not in the room left on the page where it would begin moves whole to the next
// page: its lines are not divided.
TEST_F(PrintedRTFTest, ARowThatFitsAPageButNotTheRoomLeftMovesWhole)
{
    SKIP_WITHOUT_PDFTOTEXT();
    LoadRTF(TallRowDocument(30, 40));
    const bvtest::PdfWords printed = Printed();
    ASSERT_EQ(printed.Error, QString());
    const auto lines = NumberedLines(printed);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front().second, 1);
    EXPECT_EQ(lines.back().second, 1);
    EXPECT_EQ(PageOf(printed, QStringLiteral("40")), 0);
    EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
}

// A landscape table of twelve columns (numbers, a date, a name, an empty column) printed on portrait A4: it is
// narrowed to the line, the empty column and the room beyond the content giving first, so that every number,
// date and word prints whole, once, inside the printable area.
TEST_F(PrintedRTFTest, ATableSqueezedToTheLineKeepsItsNumbersWhole)
{
    SKIP_WITHOUT_PDFTOTEXT();
    QByteArray row = "\\trowd\\trgaph60";
    for (int c = 1; c <= 12; ++c)
        row += CellBorders + "\\cellx" + QByteArray::number(c * 1250);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\paperw16838\\paperh11906"
                     "\\landscape\n";
    QStringList expected;
    for (int r = 0; r < 20; ++r) {
        rtf += row + "\n";
        QList<QByteArray> cells{QByteArray::number(r + 1)};
        for (int c = 0; c < 7; ++c)
            cells.append(QByteArray::number(10000 + r * 3001 + c * 7919));
        cells.append(QByteArray::number(10 + r) + ".12.2019");
        cells.append("Jonathan Smithers");
        cells.append("");
        cells.append(QByteArray::number(90000 + r));
        cells.append("Oskar");
        for (const QByteArray &cell : cells) {
            rtf += "\\pard\\intbl\\plain\\f0\\fs18 " + cell + "\\cell\n";
            for (const QByteArray &word : cell.split(' '))
                if (!word.isEmpty())
                    expected.append(QString::fromLatin1(word));
        }
        rtf += "\\row\n";
    }
    rtf += "\\pard\\par}";
    LoadRTF(rtf);
    const bvtest::PdfWords printed = Printed();
    ASSERT_EQ(printed.Error, QString());
    // Every word once (the reader may take the cells column by column).
    QStringList words = printed.Texts();
    words.sort();
    expected.sort();
    EXPECT_EQ(words.join(' '), expected.join(' '));
    EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
}

// A table wider than the line whose columns are given only by their right boundaries (\cellx), 34 pt apart,
// with the gap between cells (\trgaph) and padding of the kind word processors write, printed on portrait A4:
// it is narrowed to the line, so that all of its 20 columns print inside the printable area (other programs
// cut the columns past the right margin). Numbers that fit the narrowed columns print whole, each once; where
// even the widest numbers cannot all fit, they break inside, and every digit still prints once.
TEST_F(PrintedRTFTest, ATableOfNarrowColumnsWiderThanTheLinePrintsEveryColumn)
{
    SKIP_WITHOUT_PDFTOTEXT();
    struct Case
    {
        const char *Row;
        int Multiplier; // the cell numbers are 1 .. 280 times this
        int Modulus;    // and keep their last digits
        bool Whole;
    };
    const Case cases[] = {
        {"\\trowd\\trgaph108\\trleft-108\\trautofit1\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3", 1, 100, true},
        {"\\trowd\\trgaph108\\trleft-108", 1, 100, true},
        {"\\trowd\\trgaph108\\trleft-108\\trautofit1\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3", 7, 10000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Row) + (c.Whole ? ", whole numbers" : ", broken numbers"));
        QByteArray row = c.Row;
        for (int col = 1; col <= 20; ++col)
            row += CellBorders + "\\cellx" + QByteArray::number(col * 680 - 108);
        QByteArray rtf =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n\\pard\\plain\\f0\\fs20 Before\\par\n";
        QStringList expected;
        for (int r = 0; r < 14; ++r) {
            rtf += row + "\n";
            for (int col = 0; col < 20; ++col) {
                const QByteArray number = QByteArray::number((r * 20 + col + 1) * c.Multiplier % c.Modulus);
                rtf += "\\pard\\intbl\\plain\\f0\\fs18 " + number + "\\cell";
                expected.append(QString::fromLatin1(number));
            }
            rtf += "\\row\n";
        }
        rtf += "\\pard\\plain\\f0\\fs20 After\\par}";
        View->Clear();
        LoadRTF(rtf);
        const bvtest::PdfWords printed = Printed();
        ASSERT_EQ(printed.Error, QString());
        QStringList numbers = printed.Texts();
        numbers.removeAll(QStringLiteral("Before"));
        numbers.removeAll(QStringLiteral("After"));
        numbers.sort();
        expected.sort();
        if (c.Whole) {
            EXPECT_EQ(numbers.join(' '), expected.join(' '));
        } else {
            QString digits = numbers.join(QString());
            QString expectedDigits = expected.join(QString());
            std::sort(digits.begin(), digits.end());
            std::sort(expectedDigits.begin(), expectedDigits.end());
            EXPECT_EQ(digits, expectedDigits);
        }
        EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
    }
}

// A column narrower than the long word it holds, beside wide columns of short words, in a table wider than the
// line or as wide as it: the table fits the line with every column as wide as its widest word, so the long
// word prints whole, on one line, and so does every other word.
TEST_F(PrintedRTFTest, AColumnOnPaperIsNeverNarrowerThanItsWidestWordWhereTheWordsFit)
{
    SKIP_WITHOUT_PDFTOTEXT();
    const QByteArray longWord = "Supercalifragilisticexpialidocious";
    const QByteArray words = "one two three four five six seven eight nine ten";
    for (const int wide : {3600, 2600}) {
        SCOPED_TRACE(wide == 3600 ? "wider than the line" : "as wide as the line");
        QByteArray row = "\\trowd\\trgaph60" + CellBorders + "\\cellx600";
        for (int c = 1; c <= 3; ++c)
            row += CellBorders + "\\cellx" + QByteArray::number(600 + c * wide);
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n";
        for (int r = 0; r < 3; ++r) {
            rtf += row + "\n\\pard\\intbl\\plain\\f0\\fs18 " + longWord + "\\cell";
            for (int c = 1; c <= 3; ++c)
                rtf += "\\pard\\intbl\\plain\\f0\\fs18 " + words + "\\cell";
            rtf += "\\row\n";
        }
        rtf += "\\pard\\par}";
        View->Clear();
        LoadRTF(rtf);
        const bvtest::PdfWords printed = Printed();
        ASSERT_EQ(printed.Error, QString());
        const QStringList texts = printed.Texts();
        EXPECT_EQ(texts.count(QString::fromLatin1(longWord)), 3) << texts.join(' ').toStdString();
        EXPECT_EQ(texts.count(QStringLiteral("seven")), 9);
        EXPECT_EQ(texts.size(), 3 + 9 * 10);
        EXPECT_EQ(bvtest::WordsOutsideMargins(printed, MarginPoints), QStringList());
    }
}

// Word's bullets: a list level whose marker is the private code of "Symbol" for a bullet (U+F0B7) in a font
// that has no sign there, and Greek letters and an arrow of "Symbol" written the same way in the text's font.
// They print as the signs "Symbol" shows, not as empty boxes.
TEST_F(PrintedRTFTest, SymbolBulletsInAFontWithoutThemPrintAsBullets)
{
    SKIP_WITHOUT_PDFTOTEXT();
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f7\\fswiss DejaVu Sans;}}\n"
                     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1"
                     "{\\leveltext\\'01\\u61623 ?;}{\\levelnumbers;}\\f7\\fi-360\\li720}\\listid1}}\n"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    for (int i = 1; i <= 5; ++i)
        rtf += "{\\listtext\\pard\\plain \\f7 \\u61623\\'3f\\tab}\\pard\\plain\\ls1\\ilvl0\\fi-360\\li720\\f0\\fs22 "
               "Item" +
               QByteArray::number(i) + "\\par\n";
    rtf += "\\pard\\plain\\f0\\fs22 Greek \\u61537\\'3f\\u61538\\'3f arrow \\u61614\\'3f done\\par}";
    LoadRTF(rtf);
    const bvtest::PdfWords printed = Printed();
    ASSERT_EQ(printed.Error, QString());
    const QStringList words = printed.Texts();
    EXPECT_EQ(words.count(QStringLiteral("\u2022")), 5) << words.join(' ').toStdString();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(words.count(QStringLiteral("Item%1").arg(i)), 1);
    EXPECT_TRUE(words.contains(QStringLiteral("\u03B1\u03B2"))) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("\u2192"))) << words.join(' ').toStdString();
    for (const QString &word : words)
        for (const QChar unit : word)
            EXPECT_FALSE(unit.unicode() >= 0xF000 && unit.unicode() <= 0xF0FF) << word.toStdString();
}

// The lines of a page's words, top to bottom: words whose boxes share a top stand on one line.
std::vector<std::vector<bvtest::PdfWord>> PrintedLines(const bvtest::PdfWords &printed)
{
    std::vector<std::vector<bvtest::PdfWord>> lines;
    for (const bvtest::PdfWord &word : printed.Words) {
        if (lines.empty() || lines.back().front().Page != word.Page ||
            std::abs(lines.back().front().Box.top() - word.Box.top()) > 2)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    return lines;
}

// A justified paragraph of plain and bold runs prints every word once, in order, its lines (but the last)
// spread from the left margin to the right one, and broken where the same text left-aligned breaks.
TEST_F(PrintedRTFTest, JustifiedLinesPrintTheirWordsFromMarginToMargin)
{
    SKIP_WITHOUT_PDFTOTEXT();
    QByteArray text;
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        const QByteArray word = QByteArray("word").repeated(1 + i % 3) + QByteArray::number(i);
        text += (i % 17 == 0 ? "{\\b " + word + "}" : word) + " ";
        expected.append(QString::fromLatin1(word));
    }
    const auto printed = [&](const QByteArray &alignment) {
        LoadRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard" + alignment + "\\f0\\fs22 " + text +
                "\\par}");
        return Printed();
    };
    const bvtest::PdfWords justified = printed("\\qj");
    ASSERT_EQ(justified.Error, QString());
    EXPECT_EQ(justified.Texts(), expected);
    const auto lines = PrintedLines(justified);
    ASSERT_GE(lines.size(), 5u);
    // The lines run between the view's margins inside the printable area, as far from the right edge as from
    // the left one.
    const double left = lines.front().front().Box.left();
    const double right = justified.Pages.front().width() - left;
    EXPECT_GE(left, MarginPoints);
    for (size_t l = 0; l + 1 < lines.size(); ++l) {
        SCOPED_TRACE(l);
        EXPECT_NEAR(lines[l].front().Box.left(), left, 1);
        EXPECT_NEAR(lines[l].back().Box.right(), right, 1.5);
    }
    EXPECT_LT(lines.back().back().Box.right(), right - 20);

    const auto leftAligned = PrintedLines(printed("\\ql"));
    ASSERT_EQ(leftAligned.size(), lines.size());
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(leftAligned[l].back().Text, lines[l].back().Text);
}

// The page of a PDF rendered by poppler at 150 dpi as a grey image; null when it could not be.
QImage RenderedPage(const QString &pdf)
{
    QProcess renderer;
    renderer.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"),
                    pdf, pdf + QStringLiteral("-page")});
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        return {};
    return QImage(pdf + QStringLiteral("-page.pgm"));
}

// A justified line printed as one text run looks exactly as its words printed one by one (as the style sheet's
// own text drawing prints them): the same words in the same places, underlined gaps and all.
TEST_F(PrintedRTFTest, JustifiedLinesLookAsTheirWordsPrintedOneByOne)
{
    SKIP_WITHOUT_PDFTOTEXT();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QByteArray text;
    for (int i = 1; i <= 90; ++i)
        text += (i % 13 == 0 ? "{\\ul under " + QByteArray::number(i) + "}" : "word" + QByteArray::number(i)) + " ";
    LoadRTF(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\froman DejaVu Serif;}}\\pard\\qj\\f0\\fs22 " +
        text + "\\par\\pard\\qj\\f1\\fs20 " + text + "\\par}");
    const QString joined = Dir.filePath(QStringLiteral("joined.pdf"));
    Printed();
    ASSERT_TRUE(QFile::rename(Dir.filePath(QStringLiteral("printout.pdf")), joined));
    // The style sheet's own text drawing, which leaves the drawing to the default, takes every word alone.
    View->Style()->OnDrawStyleText = [](TDVStyle &, const QByteArray &, bv::platform::Canvas &, int, int, int, int, int,
                                        int, TDVTextDrawStates, bool &) {};
    Printed();
    const QImage one = RenderedPage(joined);
    const QImage other = RenderedPage(Dir.filePath(QStringLiteral("printout.pdf")));
    ASSERT_FALSE(one.isNull());
    ASSERT_EQ(one.size(), other.size());
    EXPECT_GT(bv::testing::CountInked(one), 10000);
    EXPECT_EQ(bv::testing::DifferingShare(one, other, 0), 0.0);
}

// Markers as other programs write them print as those programs show them: a bullet written as the byte 0x95 in
// a Big5 document, which no Big5 character starts with, prints as Windows-1252 reads it ("•"), alone or beside a
// character written as \u, in the fonts such files give their bullets, never as U+FFFD; old-style numbering
// without a text after its number keeps a gap between the number and the paragraph's text.
TEST_F(PrintedRTFTest, MarkersOfOtherProgramsPrintTheirBulletsAndGaps)
{
    SKIP_WITHOUT_PDFTOTEXT();
    for (const QByteArray font : {"\\fnil\\fcharset136 PMingLiU", "\\fnil\\fcharset2 Symbol", "\\fswiss Arial"}) {
        for (const auto &[levelText, bullet] :
             {std::pair{QByteArray("\\'01\\'95"), QStringLiteral("\u2022")},
              std::pair{QByteArray("\\'02\\'95\\u8211 ?"), QStringLiteral("\u2022\u2013")}}) {
            SCOPED_TRACE((font + " " + levelText).toStdString());
            LoadRTF("{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1" + font +
                    ";}}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1"
                    "{\\leveltext" +
                    levelText +
                    ";}{\\levelnumbers;}\\f1\\fi-360\\li720}\\listid1}}"
                    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
                    "\\pard\\ls1\\fi-360\\li720\\f0\\fs22 Bulleted\\par}");
            const bvtest::PdfWords printed = Printed();
            ASSERT_EQ(printed.Error, QString());
            EXPECT_EQ(printed.Texts(), QStringList({bullet, QStringLiteral("Bulleted")}));
        }
    }
    LoadRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\f0\\fs22\\pard First\\par"
            "\\pard{\\*\\pn\\pnlvlbody{\\pntxtb x}}Second\\par}");
    const bvtest::PdfWords printed = Printed();
    ASSERT_EQ(printed.Error, QString());
    EXPECT_EQ(printed.Texts(), QStringList({QStringLiteral("First"), QStringLiteral("x0"), QStringLiteral("Second")}));
}

// Arabic written a word a run, the spaces between in runs marked left to right, prints in the order of the same
// words in one run (the second paragraph): the spaces take the words' direction, so the words read from the
// right. Both lines end at the right margin.
TEST_F(PrintedRTFTest, ArabicWordsWrittenARunEachPrintInTheirOrder)
{
    SKIP_WITHOUT_PDFTOTEXT();
    QFile file(QStringLiteral(BV_TEST_FIXTURES "/rtf/arabic_words_in_runs.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoadRTF(file.readAll());
    const bvtest::PdfWords printed = Printed();
    ASSERT_TRUE(printed.Error.isEmpty()) << printed.Error.toStdString();
    std::map<int, std::vector<bvtest::PdfWord>> lines;
    for (const bvtest::PdfWord &word : printed.Words)
        lines[qRound(word.Box.bottom())].push_back(word);
    ASSERT_EQ(lines.size(), 2u) << printed.Texts().join(u' ').toStdString();
    std::vector<QStringList> fromTheLeft;
    std::vector<double> rightEdges;
    for (auto &[bottom, words] : lines) {
        std::sort(words.begin(), words.end(),
                  [](const bvtest::PdfWord &a, const bvtest::PdfWord &b) { return a.Box.left() < b.Box.left(); });
        QStringList texts;
        for (const bvtest::PdfWord &word : words)
            texts.append(word.Text);
        fromTheLeft.push_back(texts);
        rightEdges.push_back(words.back().Box.right());
    }
    // The reader takes joined Arabic letters apart into the forms drawn, from the left: the two lines show the
    // same ones in the same order.
    EXPECT_GE(fromTheLeft[0].size(), 3);
    EXPECT_EQ(fromTheLeft[0], fromTheLeft[1]);
    EXPECT_NEAR(rightEdges[0], rightEdges[1], 1.0);
}

} // namespace
} // namespace dv
