/*
 * Builds the item lists that several item list tests share. ListItem makes one item from the five
 * values the list shows; LettersList and SevenItems build on it, the first for tests of order and
 * selection, the second for tests that need filled fields. Descriptions turns a list back into one
 * string, so a test can compare a whole order at once. The functions are inline because more than
 * one test program source includes this header.
 */
#pragma once

#include "app/core/item.h"
#include "app/core/item_field.h"
#include "app/core/item_type_table.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace bvtest {

// An item as the item list shows it: type, description, user name, password, expiry date.
inline bv::TItem ListItem(int32_t type, const char *description, const char *user = "", const char *password = "",
                          bv::TDateTime expiry = 0)
{
    bv::TItem item;
    item.Data.ItemType = type;
    item.Data.Description.assign(QByteArray(description));
    // The list's user name and password columns come from FieldA and FieldB, whatever these mean
    // for the item's type.
    item.Data.FieldA.assign(QByteArray(user));
    item.Data.FieldB.assign(QByteArray(password));
    // Zero, the default, stands for no expiry date.
    item.Data.ExpiryDate = expiry;
    return item;
}

// General items described "a", "b", ... for a text like "abcde".
inline bv::TItemList LettersList(const char *letters)
{
    bv::TItemList items;
    // The temporary string lives until the end of the statement, and ListItem copies its text into
    // the item, so no pointer to it remains.
    for (const char *c = letters; *c; ++c)
        items.push_back(ListItem(0, std::string(1, *c).c_str()));
    return items;
}

// The descriptions of the items, joined in list order.
inline std::string Descriptions(const bv::TItemList &items)
{
    std::string text;
    for (const bv::TItem &item : items)
        text += item.Data.Description.value().toStdString();
    return text;
}

// One item of each type in the order of the type codes, every field filled as a user would fill
// it; the Banking item (the third) is selected.
inline bv::TItemList SevenItems()
{
    using bv::TItemField;
    // The samples are filled by position, with expiry between fieldC and fieldD, so a new member
    // must be added at the same place in every sample. The same field holds different things by
    // type: user is a log-in name for the router but the PIN "4711" for the cash card.
    struct Sample
    {
        bv::TItemType type;
        const char *description, *user, *password, *fieldC;
        bv::TDateTime expiry;
        const char *fieldD, *fieldE, *fieldF, *fieldG, *fieldH, *fieldI, *secondText;
    } samples[] = {
        {bv::itGeneral, "Home router", "admin", "r0uter!", "guest-2.4GHz", 0, "", "", "", "", "", "",
         "Reset button is at the back.\r\nFirmware updated in March."},
        {bv::itAtmCashCard, "Travel cash card", "4711", "TC-99812", "", 46100, "North Bank",
         "2 Quay Road\r\nPortsmouth", "Tel 023 9400 1000", "www.example-north.com", "cards@example-north.com", "", ""},
        {bv::itBanking, "Savings account", "Savings", "20-45-77 1234", "20-45-77", 0, "Mrs A. Jones",
         "1 High Street\r\nSpringfield\r\nSP1 2AB", "Tel 01234 567890\r\nFax 01234 567891", "www.example-bank.com",
         "help@example-bank.com", "", ""},
        {bv::itCreditCard, "Visa Gold", "4929 1234 5678 9012", "737", "", 46300, "City Bank", "14 Mill Lane\r\nLeeds",
         "Tel 0113 496 0000", "www.example-city.com", "cards@example-city.com", "J. Smith", ""},
        {bv::itOfficeBusiness, "Office alarm", "1984", "A-7731", "JS-04", 0, "Securo Ltd", "Unit 5, Trade Park\r\nYork",
         "Tel 01904 000111", "", "", "", ""},
        {bv::itSoftware, "Photo editor", "j.smith", "PE-2231-XK", "", 45900, "Pixel Works", "PO Box 12\r\nDublin",
         "Tel +353 1 555 0100", "www.example-pixel.com", "sales@example-pixel.com", "support@example-pixel.com", ""},
        {bv::itWebsite, "Online shop", "jsmith@example.com", "s3cret-Shop", "RN-5521", 0, "orders@example-shop.com",
         "returns@example-shop.com", "", "www.example-shop.com", "", "", "Sign in with the e-mail address."},
    };
    bv::TItemList items;
    for (const Sample &s : samples) {
        bv::TItem item = ListItem(s.type, s.description, s.user, s.password, s.expiry);
        // A date is a count of days, so this is 300 days after 45000, which the sort test shows as
        // 15/03/23.
        item.Data.DateAdded = 45300;
        // ListItem has already filled FieldA and FieldB, so only the remaining fields are paired
        // with their texts here.
        const std::pair<TItemField, const char *> fields[] = {
            {TItemField::FieldC, s.fieldC}, {TItemField::FieldD, s.fieldD},        {TItemField::FieldE, s.fieldE},
            {TItemField::FieldF, s.fieldF}, {TItemField::FieldG, s.fieldG},        {TItemField::FieldH, s.fieldH},
            {TItemField::FieldI, s.fieldI}, {TItemField::SecondText, s.secondText}};
        for (const auto &[field, text] : fields)
            bv::SetFieldText(item, field, QByteArray(text));
        items.push_back(item);
    }
    // The reference is taken after the loop because push_back may move the items. Index 2 is the
    // Banking item only while the samples stay in the order of the type codes.
    bv::TItem &bank = items[2];
    bank.Notes = "Statements arrive on the 1st of the month.\r\nOnline banking since 2019.";
    bank.Data.Selected = 1;
    return items;
}

} // namespace bvtest
