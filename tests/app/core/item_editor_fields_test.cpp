/*
 * Checks how text passes between the item editor's controls and the fields of an item record.
 * Dates are read and shown by the default locale and the installed clock, so the date tests run in
 * a fixture that fixes both. Memo text is stored as bytes with CR LF line breaks and read back
 * with plain line feeds. StoreEditorFieldText stores even what it has to alter, and returns false
 * when a character had to be replaced.
 */
#include "app/core/item_editor_fields.h"

#include "base/date_time.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// FPrevious is constructed before the constructor body runs, so it holds the old default locale
// for the destructor to put back. The clock is declared before the ScopedClock that uses it, so it
// is destroyed after it.
struct BritishDates : ::testing::Test
{
    BritishDates() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~BritishDates() override { QLocale::setDefault(FPrevious); }

    FixedClock clock{QDateTime(QDate(2024, 1, 5), QTime(18, 30))};
    ScopedClock installed{clock};

private:
    QLocale FPrevious;
};

} // namespace

TEST_F(BritishDates, DateEditsTidyUpToShortDatesAndKeepWhatIsNoDate)
{
    // " 5 / 1 " has no year and takes 2024 from the fixed clock.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"050124", "05/01/2024"},
        {"5/1/24", "05/01/2024"},
        {" 5 / 1 ", "05/01/2024"},
        {"31/12/99", "31/12/1999"},
        {"30/2/2024", "30/2/2024"}, // kept as typed, for the editor to refuse
        {"next week", "next week"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TidyDateText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST_F(BritishDates, DatesGoBetweenRecordAndEditAsShortDateText)
{
    TItem item;
    StoreEditorFieldText(item, TItemField::ExpiryDate, TEditorControlKind::DateEdit, QStringLiteral("1/3/25"));
    EXPECT_EQ(item.Data.ExpiryDate, EncodeDate(2025, 3, 1));
    EXPECT_EQ(EditorFieldText(item, TItemField::ExpiryDate, TEditorControlKind::DateEdit),
              QStringLiteral("01/03/2025"));
    // Text that is no date is stored as 0.0, and 0.0 reads back as empty text, so the typed word
    // is not kept.
    StoreEditorFieldText(item, TItemField::ExpiryDate, TEditorControlKind::DateEdit, QStringLiteral("never"));
    EXPECT_EQ(item.Data.ExpiryDate, 0.0);
    EXPECT_TRUE(EditorFieldText(item, TItemField::ExpiryDate, TEditorControlKind::DateEdit).isEmpty());
}

TEST(ItemEditorFields, MemoLineBreaksAreStoredAsCrLfAndCountAgainstTheWidth)
{
    TItem item;
    EXPECT_TRUE(
        StoreEditorFieldText(item, TItemField::FieldE, TEditorControlKind::Memo, QStringLiteral("1 High St\nTown")));
    EXPECT_EQ(item.Data.FieldE.value(), QByteArray("1 High St\r\nTown"));
    EXPECT_EQ(EditorFieldText(item, TItemField::FieldE, TEditorControlKind::Memo), QStringLiteral("1 High St\nTown"));

    // 127 lines of "a" take 127 + 126 * 2 stored bytes: the field keeps the first 255.
    const QString lines = QStringList(127, QStringLiteral("a")).join(QLatin1Char('\n'));
    StoreEditorFieldText(item, TItemField::FieldF, TEditorControlKind::Memo, lines);
    const QByteArray stored = item.Data.FieldF.value();
    EXPECT_EQ(stored.size(), 255);
    // Each "a" with its break takes three bytes and 255 / 3 = 85, so the cut falls just after a
    // whole CR LF.
    EXPECT_EQ(stored, QByteArray("a\r\n").repeated(85));

    // One-line edits keep their text as typed; a character outside the code page is reported.
    EXPECT_TRUE(StoreEditorFieldText(item, TItemField::FieldA, TEditorControlKind::Edit, QStringLiteral("caf\u00e9")));
    EXPECT_EQ(item.Data.FieldA.value(), QByteArray("caf\xe9"));
    EXPECT_FALSE(
        StoreEditorFieldText(item, TItemField::FieldB, TEditorControlKind::Edit, QStringLiteral("\u0141ukasz")));
    EXPECT_EQ(item.Data.FieldB.value(), QByteArray("?ukasz"));
    EXPECT_FALSE(StoreEditorFieldText(item, TItemField::Notes, TEditorControlKind::Memo, QStringLiteral("\u4e2d")));
}
