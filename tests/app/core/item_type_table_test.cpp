/*
 * Holds the item type table to fixed expectations and checks that its two views of a type, the
 * details rows and the editor controls, agree with each other. Describe and EditedFields boil a
 * type down to a string or a set that can be compared in one step. The last test leaves the table
 * and checks the accessors that read and write an item's members by TItemField, including what
 * they do with a field of the wrong kind.
 */
#include "app/core/item_type_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace bv;

namespace {

// Writes the rows in order as one string, with ~ after the label of a wrapping row and @ after
// that of a link: "Address~;Website@;". A changed order, label or flag thus shows up in a single
// comparison.
std::string Describe(std::span<const TDetailsRow> rows)
{
    std::string out;
    for (const TDetailsRow &row : rows)
        out += std::string(row.Label) + (row.Wrap ? "~" : "") + (row.Link ? "@" : "") + ";";
    return out;
}

// Being a set, the result drops the order of the controls and would hide two controls that edit
// the same field.
std::set<TItemField> EditedFields(const TItemTypeInfo &type)
{
    std::set<TItemField> fields;
    for (const TEditorControl &control : type.EditorControls)
        fields.insert(control.Field);
    return fields;
}

} // namespace

TEST(ItemTypeTable, TypesInPageOrderWithCaptionsAndPictures)
{
    const struct
    {
        TItemType type;
        const char *caption;
        int page, image;
    } expected[] = {
        {itGeneral, "General", 0, 0},
        {itBanking, "Banking", 1, 2},
        {itAtmCashCard, "ATM Cash Card", 2, 1},
        {itCreditCard, "Credit Card", 3, 3},
        {itOfficeBusiness, "Office and Business", 4, 4},
        {itSoftware, "Software", 5, 5},
        {itWebsite, "Website", 6, 6},
    };
    // The loop indexes the table by the expected count, so a table of another size has to end the
    // test first.
    ASSERT_EQ(ItemTypes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TItemTypeInfo &info = ItemTypes()[i];
        EXPECT_EQ(info.Type, expected[i].type);
        EXPECT_STREQ(info.Caption, expected[i].caption);
        EXPECT_EQ(info.EditorPage, expected[i].page);
        EXPECT_EQ(info.ImageIndex, expected[i].image);
        // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
        EXPECT_EQ(FindItemType(expected[i].type), &info);
        EXPECT_EQ(ItemTypeCaption(expected[i].type), QString::fromLatin1(expected[i].caption));
    }
    // A code that no type has gives a null pointer and an empty caption, so a caller with a code
    // from a record has to test the pointer before using it.
    for (int code : {-1, 1, 10, 25, 80, 1000}) {
        EXPECT_EQ(FindItemType(code), nullptr) << code;
        EXPECT_TRUE(ItemTypeCaption(code).isEmpty()) << code;
    }
}

TEST(ItemTypeTable, DetailsRowsPerType)
{
    const std::pair<TItemType, std::string> expected[] = {
        {itGeneral, "Description~;UserName;Password 1;Password 2;Date added;Expiry date;Details~;"},
        {itAtmCashCard, "Description~;Issuing bank;Address~;Tel/Fax no~;Website@;EMail@;PIN Number;Card ID;"
                        "Date added;Expiry date;"},
        {itBanking, "Description~;Contact;Address~;Tel/Fax no~;Website@;EMail@;Account type;Account no;"
                    "Branch code;Date added;Expiry date;"},
        {itCreditCard, "Description~;Issuing bank;Holders name;Holders Addr~;Tel/Fax no~;Website@;EMail@;"
                       "Card num;Security code;Date added;Expiry date;"},
        {itOfficeBusiness, "Description~;Contact;Address~;Tel/Fax no~;Code num;Serial num;Pers code;"
                           "Date added;Expiry date;"},
        {itSoftware, "Description~;Publisher;Address~;Tel/Fax no~;Website@;EMail 1@;EMail 2@;Username/Id;"
                     "Reg num;Date added;Expiry date;"},
        {itWebsite, "Description~;Website@;EMail 1@;EMail 2@;EMail 3@;Special ins~;Username/Id;Password;"
                    "Reg num;Date added;Expiry date;"},
    };
    for (const auto &[type, rows] : expected)
        EXPECT_EQ(Describe(FindItemType(type)->DetailsRows), rows) << type;

    // Spot checks of which member a row shows.
    EXPECT_EQ(FindItemType(itWebsite)->DetailsRows[2].Field, TItemField::FieldD);
    // Counted from 0, row 2 of a credit card is "Holders name" and row 6 of software is "EMail 2".
    // Both show FieldI, so what a member means depends on the item's type.
    EXPECT_EQ(FindItemType(itCreditCard)->DetailsRows[2].Field, TItemField::FieldI);
    EXPECT_EQ(FindItemType(itSoftware)->DetailsRows[6].Field, TItemField::FieldI);
    EXPECT_EQ(FindItemType(itGeneral)->DetailsRows[6].Field, TItemField::SecondText);
}

TEST(ItemTypeTable, EditorPagesMatchTheDetailsPane)
{
    // Both collections live outside the loop because their rules span the pages: a control name
    // may occur once in the whole table, and the calendar tags run on from one page to the next.
    std::set<std::string> controlNames;
    std::vector<int> calendarTags;
    for (const TItemTypeInfo &type : ItemTypes()) {
        SCOPED_TRACE(type.Caption);
        // The page edits exactly the members the details pane shows, bar the description.
        std::set<TItemField> shown;
        std::set<TItemField> linked;
        for (const TDetailsRow &row : type.DetailsRows) {
            if (row.Field != TItemField::Description)
                shown.insert(row.Field);
            if (row.Link)
                linked.insert(row.Field);
        }
        // Compared as sets because the two orders differ: the general type's editor starts with
        // "Details", which is the last row of its details pane.
        EXPECT_EQ(EditedFields(type), shown);
        std::set<TItemField> withLinkButton;
        for (const TEditorControl &control : type.EditorControls) {
            // insert() reports false in second when the name is already there, so a duplicate
            // fails here. Link buttons go into the same set and may not share a name with an edit
            // control either.
            EXPECT_TRUE(controlNames.insert(control.ControlName).second) << control.ControlName;
            if (control.LinkButton) {
                withLinkButton.insert(control.Field);
                EXPECT_TRUE(controlNames.insert(control.LinkButton).second) << control.LinkButton;
            }
            EXPECT_EQ(control.Kind == TEditorControlKind::DateEdit, IsDateField(control.Field));
            // A tag of 0 or more marks a date control, and other controls must stay below 0. Tag 0
            // is in use, so it cannot stand for "no calendar".
            EXPECT_EQ(control.CalendarTag >= 0, IsDateField(control.Field));
            if (control.CalendarTag >= 0)
                calendarTags.push_back(control.CalendarTag);
            if (control.Field == TItemField::SecondText) {
                EXPECT_EQ(control.Kind, TEditorControlKind::Memo);
            }
        }
        // A field has a link button in the editor exactly when its row in the details pane is a
        // link.
        EXPECT_EQ(withLinkButton, linked);
        // The printout heads the second text only for the types that have one.
        EXPECT_EQ(type.SecondTextPrintLabel != nullptr, shown.count(TItemField::SecondText) == 1);
    }
    // Seven types with two dates each give 14 tags. They must ascend in table order, so a new type
    // or date control in the middle shifts the tags after it.
    const std::vector<int> inOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(calendarTags, inOrder);
}

TEST(ItemTypeTable, EditorCaptionsPerPage)
{
    // Pairs each caption with its control name, in page order. The numbers in the names need not
    // ascend: the website page has RzMultiEdit52 between 48 and 49.
    auto captions = [](TItemType type) {
        std::string out;
        for (const TEditorControl &control : FindItemType(type)->EditorControls)
            out += std::string(control.Caption) + "=" + control.ControlName + ";";
        return out;
    };
    EXPECT_EQ(captions(itGeneral), "Details=RzMemo2;Username / Id=RzMultiEdit2;Password 1=RzMultiEdit3;"
                                   "Password 2=RzMultiEdit4;Date added=RzMultiEdit5;Expiry date=RzMultiEdit6;");
    EXPECT_EQ(captions(itWebsite), "Website URL=RzMultiEdit44;EMail 1=RzMultiEdit45;EMail 2=RzMultiEdit46;"
                                   "EMail 3=RzMultiEdit47;Special Instructions=RzMemo13;Username / Id=RzMultiEdit48;"
                                   "Password=RzMultiEdit52;Reg number=RzMultiEdit49;Date added=RzMultiEdit50;"
                                   "Expiry date=RzMultiEdit51;");
    EXPECT_EQ(captions(itCreditCard),
              "Issuing bank=RzMultiEdit22;C.holders Name=RzMultiEdit29;C.holders Address=RzMemo7;"
              "Tel / Fax no's=RzMemo8;Website=RzMultiEdit23;EMail=RzMultiEdit24;Card number=RzMultiEdit25;"
              "Security code=RzMultiEdit26;Date added=RzMultiEdit27;Expiry date=RzMultiEdit28;");
}

TEST(ItemField, AccessorsCutToTheFieldWidth)
{
    TItem item;
    // Text beyond a record field's width is cut without a report: 200 bytes become 128 and 300
    // become 255. Notes keep their 40000 bytes, and text written to a date field leaves the date
    // alone.
    SetFieldText(item, TItemField::Description, QByteArray(200, 'd'));
    SetFieldText(item, TItemField::FieldH, QByteArray(300, 'h'));
    SetFieldText(item, TItemField::Notes, QByteArray(40000, 'n'));
    SetFieldText(item, TItemField::DateAdded, "ignored");
    EXPECT_EQ(FieldText(item, TItemField::Description), QByteArray(128, 'd'));
    EXPECT_EQ(FieldText(item, TItemField::FieldH), QByteArray(255, 'h'));
    EXPECT_EQ(item.Data.FieldH.value(), QByteArray(255, 'h'));
    EXPECT_EQ(FieldText(item, TItemField::Notes).size(), 40000);
    EXPECT_TRUE(FieldText(item, TItemField::DateAdded).isEmpty());
    EXPECT_EQ(item.Data.DateAdded, 0.0);

    // The stored form has one byte per character, as in Windows-1252: é becomes E9 and the euro
    // sign 80.
    EXPECT_TRUE(SetFieldWideText(item, TItemField::FieldA, QString::fromUtf8("Jos\u00e9 \u20ac")));
    EXPECT_EQ(item.Data.FieldA.value(), "Jos\xE9 \x80");
    EXPECT_EQ(FieldWideText(item, TItemField::FieldA), QString::fromUtf8("Jos\u00e9 \u20ac"));
    // False means that a character was lost, not that nothing was written: the Cyrillic letter has
    // no such byte and is stored as a question mark.
    EXPECT_FALSE(SetFieldWideText(item, TItemField::SecondText, QString::fromUtf8("\u0416")));
    EXPECT_EQ(item.SecondText, "?");

    SetFieldDate(item, TItemField::ExpiryDate, 45000.5);
    // Setting a date on a text field does nothing, and reading one from it gives 0.0.
    SetFieldDate(item, TItemField::FieldB, 1.0);
    EXPECT_EQ(FieldDate(item, TItemField::ExpiryDate), 45000.5);
    EXPECT_EQ(FieldDate(item, TItemField::FieldB), 0.0);
    EXPECT_TRUE(item.Data.FieldB.value().isEmpty());

    // -1 stands for a text without a fixed width and 0 for a field that takes no text.
    const std::pair<TItemField, int> capacities[] = {{TItemField::Description, 128}, {TItemField::FieldA, 255},
                                                     {TItemField::FieldI, 255},      {TItemField::Notes, -1},
                                                     {TItemField::SecondText, -1},   {TItemField::ExpiryDate, 0}};
    for (const auto &[field, capacity] : capacities)
        EXPECT_EQ(FieldCapacity(field), capacity);
}
