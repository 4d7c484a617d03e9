/*
 * Checks the printed listing of items: the text block for each type, the title and total, the
 * choice of items to print and the split into pages. The expected text is built here from a
 * separate table of rows, by ExpectedBlock and Value, and compared line by line with what
 * BuildItemListing returns. ItemOfType and Value belong together: a value set in the one must be
 * matched in the other.
 */
#include "app/core/item_listing.h"

#include "app/core/date_text.h"
#include "item_samples.h"

#include <gtest/gtest.h>

namespace {

using bv::TItem;

// The members a printed line can show.
enum Source { A, B, C, D, E, F, G, H, I, Added, Expiry };

// The label is written without the ": \t" that ExpectedBlock adds after it.
struct Line
{
    const char *label;
    Source source;
};

// The listing's rows per type, written out from the printout's description (not from the field
// table the code reads), so that the two are compared.
struct TypeRows
{
    int type;
    std::vector<Line> lines;
    const char *secondTextHeading; // nullptr: no long text
};

const std::vector<TypeRows> &PrintedRows()
{
    // The table is built once and lives until the program ends, so pointers into it stay valid.
    // Its order gives the order of the items in the main test.
    static const std::vector<TypeRows> rows = {
        {0,
         {{"UserName", A}, {"Password 1", B}, {"Password 2", C}, {"Date added", Added}, {"Expiry date", Expiry}},
         "Details:"},
        {20,
         {{"Issuing bank", D},
          {"Address", E},
          {"Tel/Fax no", F},
          {"Website", G},
          {"EMail", H},
          {"PIN Number", A},
          {"Card ID", B},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         nullptr},
        {30,
         {{"Contact", D},
          {"Address", E},
          {"Tel/Fax no", F},
          {"Website", G},
          {"EMail", H},
          {"Account type", A},
          {"Account no", B},
          {"Branch code", C},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         nullptr},
        {40,
         {{"Issuing bank", D},
          {"Holders name", I},
          {"Holders Addr", E},
          {"Tel/Fax no", F},
          {"Website", G},
          {"EMail", H},
          {"Card num", A},
          {"Security code", B},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         nullptr},
        {50,
         {{"Contact", D},
          {"Address", E},
          {"Tel/Fax no", F},
          {"Code num", A},
          {"Serial num", B},
          {"Pers code", C},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         nullptr},
        {60,
         {{"Publisher", D},
          {"Address", E},
          {"Tel/Fax no", F},
          {"Website", G},
          {"EMail 1", H},
          {"EMail 2", I},
          {"Username/Id", A},
          {"Reg num", B},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         nullptr},
        {70,
         {{"Website", G},
          {"EMail 1", D},
          {"EMail 2", E},
          {"EMail 3", F},
          {"Username/Id", A},
          {"Password", B},
          {"Reg num", C},
          {"Date added", Added},
          {"Expiry date", Expiry}},
         "Special instructions: "},
    };
    return rows;
}

// A fixed locale keeps the title's date the same whatever the machine is set to.
const QLocale Locale(QLocale::English, QLocale::UnitedKingdom);
constexpr int DateStyle = 9; // dd/mm/yy
const QString Separator(80, QLatin1Char('-'));
// 30 words of six characters, blank included, make 180 characters, enough for three printed lines.
const QString LongText = QStringLiteral("lorem ").repeated(30);

TItem ItemOfType(int type, int seed)
{
    TItem item = bvtest::MakeItem(seed);
    item.Data.ItemType = type;
    // The half day adds a time of noon, which must not show: the line reads 05/03/24.
    item.Data.DateAdded = bv::EncodeDate(2024, 3, 5) + 0.5;
    item.Data.ExpiryDate = 0;
    // The line break makes the address take two printed lines.
    item.Data.FieldE.assign("1 Main St\r\nTown " + QByteArray::number(seed));
    // The notes must not be printed; the main test searches every line for the word SECRET.
    item.Notes = "SECRET NOTES";
    item.SecondText = LongText.toLatin1();
    return item;
}

QString Value(const TItem &item, Source source)
{
    switch (source) {
    case Added:
        return QStringLiteral("05/03/24");
    case Expiry:
        return QStringLiteral("Never");
    case E:
        return QString::fromLatin1(item.Data.FieldE.value());
    default:
        return QString(QLatin1Char(char('A' + source))) + QLatin1Char('-') + QString::number(item.Data.Reserved4 / 3);
    }
}

QStringList ExpectedBlock(const TItem &item, const TypeRows *rows)
{
    QStringList lines{QStringLiteral("Description: \t") + QString::fromLatin1(item.Data.Description.value())};
    if (!rows)
        return lines;
    // The label stands on the first line of a value only: an address gives "Address: \t1 Main St"
    // and then "Town 2" alone.
    for (const Line &line : rows->lines)
        lines << (QLatin1String(line.label) + QStringLiteral(": \t") + Value(item, line.source))
                     .split(QStringLiteral("\r\n"));
    if (rows->secondTextHeading) {
        lines << QLatin1String(rows->secondTextHeading);
        // 13 words of six characters fill 78 columns; a fourteenth would pass 80.
        lines << QStringLiteral("lorem ").repeated(13) << QStringLiteral("lorem ").repeated(13)
              << QStringLiteral("lorem ").repeated(4);
    }
    return lines;
}

} // namespace

TEST(ItemListing, ListsEveryTypeAsItsRowsSay)
{
    bv::TItemList items;
    int seed = 1;
    for (const TypeRows &rows : PrintedRows())
        items.push_back(ItemOfType(rows.type, seed++));
    items.push_back(ItemOfType(10, seed++)); // no such type: its description alone
    // Pointers are collected only after the list is complete, because adding an item may move the
    // ones before it.
    std::vector<const TItem *> printed;
    for (const TItem &item : items)
        printed.push_back(&item);

    const bv::TDateTime today = bv::EncodeDate(2024, 6, 30);
    QStringList expected{QStringLiteral("Brimnolt - List of Items - ") + bv::DateToText(today, Locale), Separator};
    // The last item, of type 10, has no rows in the table and gets a null pointer, so only its
    // description is expected.
    for (size_t i = 0; i < items.size(); ++i)
        expected << ExpectedBlock(items[i], i < PrintedRows().size() ? &PrintedRows()[i] : nullptr) << Separator;
    expected << QString() << QStringLiteral("Total number of items: \t8");

    const QStringList listing = bv::BuildItemListing(printed, DateStyle, today, Locale);
    EXPECT_EQ(listing.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // The expected title above uses DateToText itself, so the date is also checked against a
    // literal.
    EXPECT_EQ(listing[0], QStringLiteral("Brimnolt - List of Items - 30/06/2024"));
    for (const QString &line : listing) {
        EXPECT_LE(line.size(), 80);
        EXPECT_FALSE(line.contains(QStringLiteral("SECRET")));
    }
}

TEST(ItemListing, EmptyListHasTitleAndTotal)
{
    // With no items there is one separator, under the title, and the total is still printed.
    const QStringList listing = bv::BuildItemListing({}, DateStyle, bv::EncodeDate(2024, 1, 2), Locale);
    EXPECT_EQ(listing, (QStringList{QStringLiteral("Brimnolt - List of Items - 02/01/2024"), Separator, QString(),
                                    QStringLiteral("Total number of items: \t0")}));
}

TEST(ItemListing, EmptyLongTextIsOneEmptyLine)
{
    TItem item = ItemOfType(0, 3);
    item.SecondText.clear();
    const QStringList block = bv::ItemListingBlock(item, DateStyle, Locale);
    ASSERT_GE(block.size(), 2);
    // The heading is printed even when the text below it is empty, and the text still takes a
    // line.
    EXPECT_EQ(block[block.size() - 2], QStringLiteral("Details:"));
    EXPECT_EQ(block.back(), QString());
}

TEST(ItemListing, PrintsVisibleItemsOfTheScope)
{
    const TItem a = ItemOfType(0, 1), b = ItemOfType(20, 2), c = ItemOfType(30, 3);
    // The results show what the two values mean: the first marks a selected item, the second a
    // visible one. c is selected but not visible, so neither scope prints it.
    const std::vector<bv::TListedItem> nodes = {{&a, true, true}, {&b, false, true}, {&c, true, false}};
    EXPECT_EQ(bv::ItemsToPrint(nodes, bv::TPrintScope::AllListed), (std::vector<const TItem *>{&a, &b}));
    EXPECT_EQ(bv::ItemsToPrint(nodes, bv::TPrintScope::Selected), (std::vector<const TItem *>{&a}));
    EXPECT_TRUE(bv::ItemsToPrint({{&b, false, true}}, bv::TPrintScope::Selected).empty());
}

TEST(ItemListing, PagesExpandTabsAndContinueLongLines)
{
    // At 10 columns the four lines become 2, 1, 2 and 3 printed lines, eight in all, which fill
    // pages of 3, 3 and 2. An empty line keeps its place, and a long line may run on over a page
    // break.
    const QStringList lines{"Description: \tBank", "", "ab\tc", QString(25, 'x')};
    const std::vector<QStringList> pages = bv::PaginateListing(lines, 10, 3);
    ASSERT_EQ(pages.size(), 3u);
    // "Description: " reaches column 13, so its tab fills to 16.
    EXPECT_EQ(pages[0], (QStringList{"Descriptio", "n:    Bank", ""}));
    // This tab also fills to column 16, not 8: "ab", 14 blanks and "c" make 17 columns, split as
    // 10 and 7.
    EXPECT_EQ(pages[1], (QStringList{"ab        ", "      c", "xxxxxxxxxx"}));
    EXPECT_EQ(pages[2], (QStringList{"xxxxxxxxxx", "xxxxx"}));
    // Nothing to print gives no page at all, not one empty page.
    EXPECT_TRUE(bv::PaginateListing({}, 80, 60).empty());
}
