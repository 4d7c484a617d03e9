/*
 * Checks tab stops, their collection and the key-value form in which they are saved. Giving a stop
 * a different position moves it to its sorted place at once, so an index may change while the
 * pointer to the stop goes on identifying it. Further tests compare and score whole collections,
 * and write and read them with default values left out.
 */
#include "richtext/model/styles/tab_info.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv {
namespace {

// Lists the positions in collection order without sorting them, so a wrong order shows in the
// comparison.
std::vector<int32_t> Positions(const TDVTabInfos &tabs)
{
    std::vector<int32_t> result;
    for (int i = 0; i < tabs.Count(); ++i)
        result.push_back(tabs[i]->Position());
    return result;
}

// The stop is added last with position 0 and moves when the position is set. The later setters
// therefore work on the pointer, not on an index; with position 0 the stop stays last.
TDVTabInfo *AddStop(TDVTabInfos &tabs, int32_t position, TDVTabAlign align = dvtaLeft, const QString &leader = {})
{
    TDVTabInfo *tab = tabs.Add();
    tab->SetPosition(position);
    tab->SetAlign(align);
    tab->SetLeader(leader);
    return tab;
}

TEST(TDVTabInfos, SettingAPositionKeepsTheStopsSorted)
{
    TDVTabInfos tabs;
    TDVTabInfo *a = AddStop(tabs, 200);
    // Added behind 200, this stop moves to index 0 as soon as it gets 100, which pushes a to index
    // 1.
    TDVTabInfo *b = AddStop(tabs, 100);
    TDVTabInfo *c = AddStop(tabs, 300);
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(c->Index(), 2);

    a->SetPosition(400);
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{100, 300, 400}));
    EXPECT_EQ(a->Index(), 2);
}

TEST(TDVTabInfos, ANewStopStaysLastUntilItsPositionChanges)
{
    TDVTabInfos tabs;
    AddStop(tabs, 50);
    TDVTabInfo *fresh = tabs.Add();
    EXPECT_EQ(fresh->Position(), 0);
    fresh->SetPosition(0); // the same value: no sorting
    EXPECT_EQ(fresh->Index(), 1);
    // 10 differs from the current 0, so the stop is sorted in ahead of the one at 50.
    fresh->SetPosition(10);
    EXPECT_EQ(fresh->Index(), 0);
}

TEST(TDVTabInfos, GetItemOutsideTheCollectionRaisesTheListError)
{
    TDVTabInfos tabs;
    AddStop(tabs, 10);
    EXPECT_THROW(tabs.GetItem(1), EListError);
    EXPECT_THROW(tabs.GetItem(-1), EListError);
    // A failed deletion leaves the collection as it was, which the count below confirms.
    EXPECT_THROW(tabs.Delete(1), EListError);
    EXPECT_EQ(tabs.Count(), 1);
}

TEST(TDVTabInfos, AssignCopiesEveryStop)
{
    TDVTabInfos source;
    AddStop(source, 100, dvtaRight, QStringLiteral("."));
    // Sorting puts this stop first, so the one with the leader is at index 1 in both source and
    // target.
    AddStop(source, 40, dvtaCenter);
    TDVTabInfos target;
    AddStop(target, 7);
    AddStop(target, 8);
    AddStop(target, 9);
    // The three stops already in the target are replaced, not added to.
    target.Assign(source);
    ASSERT_TRUE(target.IsEqual(source));
    EXPECT_EQ(Positions(target), (std::vector<int32_t>{40, 100}));
    EXPECT_EQ(target[1]->Leader(), QStringLiteral("."));
    // The copied stops belong to the target, not to the source.
    EXPECT_EQ(target[1]->Collection(), &target);

    // A stop outside a collection can take values too; it has no place in a list, so its index is
    // -1.
    TDVTabInfo single;
    single.Assign(*source[0]);
    EXPECT_TRUE(single.IsEqual(*source[0]));
    EXPECT_EQ(single.Index(), -1);

    // A collection is no tab stop: the class library's conversion error.
    EXPECT_THROW(single.Assign(source), EConvertError);
}

TEST(TDVTabInfos, EqualityComparesCountPositionAlignAndLeader)
{
    TDVTabInfos a, b;
    AddStop(a, 100, dvtaLeft, QStringLiteral("-"));
    AddStop(b, 100, dvtaLeft, QStringLiteral("-"));
    EXPECT_TRUE(a.IsEqual(b));
    // Each difference is undone before the next is made, so every check below fails on one
    // property alone.
    b[0]->SetLeader(QStringLiteral("_"));
    EXPECT_FALSE(a.IsEqual(b));
    b[0]->SetLeader(QStringLiteral("-"));
    b[0]->SetAlign(dvtaRight);
    EXPECT_FALSE(a.IsEqual(b));
    b[0]->SetAlign(dvtaLeft);
    b[0]->SetPosition(101);
    EXPECT_FALSE(a.IsEqual(b));
    b[0]->SetPosition(100);
    // The first stops are equal again, and the extra one alone makes the difference.
    AddStop(b, 200);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(TDVTabInfos, SimilarityRewardsMatchingPairsAndChargesForEveryStop)
{
    TDVTabInfos empty1, empty2, one, same, two;
    EXPECT_EQ(empty1.SimilarityTo(empty2), 0);
    AddStop(one, 100);
    // Each stop costs 400, and an empty partner offers no pair to make up for it. The result is
    // the same in both directions.
    EXPECT_EQ(one.SimilarityTo(empty1), -400);
    EXPECT_EQ(empty1.SimilarityTo(one), -400);
    AddStop(same, 100);
    // A pair earns 800, which cancels the cost of its two stops. What remains is 200 for the equal
    // position and 150 for equal align and leader, 350 in total.
    EXPECT_EQ(one.SimilarityTo(same), 200 + 100 + 50 + 800 - 800);

    // Position 150 against the reference 100 scores half the weight; different align and leader add nothing.
    AddStop(two, 150, dvtaRight, QStringLiteral("."));
    AddStop(two, 300);
    // The stop at 300 finds no partner, so three stops cost 1200 against 800 for the one pair and
    // 100 for its position: -300.
    EXPECT_EQ(one.SimilarityTo(two), 100 + 800 - 400 - 800);
}

TEST(TDVTabInfo, DisplayNameShowsAlignPositionAndLeaderSixTimes)
{
    TDVTabInfo tab;
    tab.SetPosition(96);
    EXPECT_EQ(tab.GetDisplayName(), QStringLiteral("left at 96"));
    tab.SetLeader(QStringLiteral("."));
    EXPECT_EQ(tab.GetDisplayName(), QStringLiteral("left at 96 (......)"));
    tab.SetAlign(dvtaCenter);
    // The whole leader is repeated, not its first character, so two characters give twelve. An
    // empty leader leaves out the brackets altogether.
    tab.SetLeader(QStringLiteral("-="));
    EXPECT_EQ(tab.GetDisplayName(), QStringLiteral("center at 96 (-=-=-=-=-=-=)"));
}

TEST(TDVTabInfos, KeyValueFormWritesOnlyWhatDiffersFromTheDefaults)
{
    TDVTabInfos tabs;
    AddStop(tabs, 96, dvtaLeft, QStringLiteral("."));
    AddStop(tabs, 200, dvtaCenter);
    AddStop(tabs, 0, dvtaRight); // position 0 is a new stop's own: it stays last
    TDVMemIniFile ini;
    // The %s in the format is replaced by the key's own name, so TabCount becomes TabTabCount.
    tabs.WriteToIni(ini, QStringLiteral("Para"), QStringLiteral("Tab%s"));
    // Stop 0 is left-aligned and has no align key, stop 1 has no leader key, and stop 2 at
    // position 0 has just its alignment.
    EXPECT_EQ(ini.Keys(QStringLiteral("Para")), (QStringList{"TabTabCount", "TabTabPos0", "TabTabLeader0", "TabTabPos1",
                                                             "TabTabAlign1", "TabTabAlign2"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Para"), QStringLiteral("TabTabAlign2"), {}), QStringLiteral("1"));

    TDVTabInfos read;
    AddStop(read, 5);
    // Reading replaces the stop at 5, and keys that were left out come back as defaults.
    read.ReadFromIni(ini, QStringLiteral("Para"), QStringLiteral("Tab%s"));
    EXPECT_TRUE(read.IsEqual(tabs));

    TDVTabInfos none;
    // An empty collection writes not even its count.
    none.WriteToIni(ini, QStringLiteral("Empty"), QStringLiteral("Tab%s"));
    EXPECT_TRUE(ini.Keys(QStringLiteral("Empty")).isEmpty());
}

TEST(TDVTabInfos, KeyValueReadingSortsAndTakesUnknownAlignmentsAsLeft)
{
    TDVMemIniFile ini;
    const QString section = QStringLiteral("S");
    ini.WriteString(section, QStringLiteral("TabCount"), QStringLiteral("2"));
    ini.WriteString(section, QStringLiteral("TabPos0"), QStringLiteral("300"));
    // 7 is no known alignment, so this stop is read as left-aligned rather than rejected.
    ini.WriteString(section, QStringLiteral("TabAlign0"), QStringLiteral("7"));
    ini.WriteString(section, QStringLiteral("TabPos1"), QStringLiteral("100"));
    ini.WriteString(section, QStringLiteral("TabAlign1"), QStringLiteral("2"));
    TDVTabInfos tabs;
    // The bare format leaves the key names without a prefix.
    tabs.ReadFromIni(ini, section, QStringLiteral("%s"));
    EXPECT_EQ(Positions(tabs), (std::vector<int32_t>{100, 300}));
    // The numbers in the keys are not the final indexes: stop 1 at 100 is sorted to the front and
    // takes its alignment 2 along.
    EXPECT_EQ(tabs[0]->Align(), dvtaCenter);
    EXPECT_EQ(tabs[1]->Align(), dvtaLeft);
}

TEST(TDVTabInfos, KeyValueReadingBoundsTheCount)
{
    struct Case
    {
        const char *count;
        int expected;
    };
    // A negative count gives no stops and a huge one is cut to IniMaxCount; uncut, a single entry
    // could demand two billion stops. The count alone decides, so 3 gives three default stops
    // although no other key exists.
    const Case cases[] = {{"-5", 0}, {"2147483647", IniMaxCount}, {"3", 3}};
    for (const Case &c : cases) {
        TDVMemIniFile ini;
        ini.WriteString(QStringLiteral("S"), QStringLiteral("TabCount"), QString::fromLatin1(c.count));
        TDVTabInfos tabs;
        tabs.ReadFromIni(ini, QStringLiteral("S"), QStringLiteral("%s"));
        EXPECT_EQ(tabs.Count(), c.expected) << c.count;
    }
}

} // namespace
} // namespace dv
