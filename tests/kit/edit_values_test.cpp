#include "kit/edit_values.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace kit;

TEST(EditValues, IntegersAreDecimalWithLeadingBlanksOnly)
{
    struct Case
    {
        const char16_t *text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {u"12", 12},
        {u"  -7", -7},
        {u"\t+5", 5},
        {u"0", 0},
        {u"2147483647", std::numeric_limits<int>::max()},
        {u"-2147483648", std::numeric_limits<int>::min()},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"12a", std::nullopt},
        {u"12 ", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"0x1F", std::nullopt},
        {u"1.5", std::nullopt},
        {u"\uFF11\uFF12", std::nullopt}, // full-width digits are not digits of the 8-bit code page
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(KitTryTextToInt(text), c.value) << text.toStdString();
        EXPECT_EQ(KitTextToInt(text), c.value.value_or(0)) << text.toStdString();
    }
}

TEST(EditValues, FloatsFollowTheLocaleWithoutGroupSeparators)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case
    {
        const QLocale &locale;
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {us, "1.5", 1.5},
        {us, " 2.5e3 ", 2500.0},
        {us, "-0.25", -0.25},
        {us, "1,234.5", {}},
        {us, "1,5", {}},
        {us, "abc", {}},
        {us, "inf", {}},
        {us, "nan", {}},
        {us, "", {}},
        {german, "1,5", 1.5},
        {german, "1.5", {}},
        {german, "1.234,5", {}},
        {german, "-3,25E2", -325.0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(KitTryTextToFloat(text, c.locale), c.value) << c.text << " in " << c.locale.name().toStdString();
        EXPECT_EQ(KitTextToFloat(text, c.locale), c.value.value_or(0.0)) << c.text;
    }
}

TEST(EditValues, FloatTextReadsBackAndShowsFifteenDigits)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(KitFloatToText(1234567.5, german), QStringLiteral("1234567,5"));
    EXPECT_EQ(KitFloatToText(0.1 + 0.2, QLocale::c()), QStringLiteral("0.3"));
    for (double value : {0.0, -1.75, 1234567.5, 1e20, 3.14159265358979, -2.5e-7})
        for (const QLocale &locale : {QLocale::c(), german}) {
            const std::optional<double> back = KitTryTextToFloat(KitFloatToText(value, locale), locale);
            ASSERT_TRUE(back.has_value()) << value;
            EXPECT_DOUBLE_EQ(*back, value);
        }
}

TEST(EditValues, DatesReadInTheLocalesOrderWithAnySeparators)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const bv::TDateTime jan2 = bv::EncodeDate(2024, 1, 2);
    struct Case
    {
        const QLocale &locale;
        const char *text;
        std::optional<bv::TDateTime> value;
    };
    const Case cases[] = {
        {us, "1/2/2024", jan2},
        {us, " 01-02-2024 ", jan2},
        {us, "1/2/24", jan2},
        {us, "1/2/49", bv::EncodeDate(2049, 1, 2)},
        {us, "1/2/50", bv::EncodeDate(1950, 1, 2)},
        {us, "2/29/2023", {}}, // no such day
        {us, "13/1/2024", {}},
        {us, "1/2", {}},
        {us, "1/2/2024/5", {}},
        {us, "1/2/024", {}},
        {us, "today", {}},
        {british, "02/01/2024", jan2},
        {german, "02.01.2024", jan2},
        {german, "2.1.24", jan2},
        {japanese, "2024/01/02", jan2},
        {QLocale::c(), "2 Jan 2024", jan2}, // month names where the locale writes them
        {QLocale::c(), "2 1 2024", jan2},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(KitTryTextToDate(text, c.locale), c.value) << c.text << " in " << c.locale.name().toStdString();
        EXPECT_EQ(KitTextToDate(text, c.locale), c.value.value_or(0.0)) << c.text;
    }
}

TEST(EditValues, DateTextKeepsTheCenturyAndDropsTheTime)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(KitDateFormat(us), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(KitDateToText(bv::EncodeDate(1925, 3, 4) + 0.75, us), QStringLiteral("3/4/1925"));
    EXPECT_EQ(KitDateToText(1e9, us), QString()); // beyond the dates the type covers
    for (const QLocale &locale : {us, QLocale(QLocale::German, QLocale::Germany), QLocale::c()})
        for (bv::TDateTime day : {bv::EncodeDate(1925, 3, 4), bv::EncodeDate(2049, 12, 31), 0.0})
            EXPECT_EQ(KitTryTextToDate(KitDateToText(day, locale), locale), day) << locale.name().toStdString();
}
