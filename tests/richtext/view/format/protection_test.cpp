#include "formatted_test_document.h"

#include "richtext/model/document/document_beep.h"
#include "richtext/model/items/kinds/tab_item_info.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Text styles: 0 plain, 1 sticking, 2 modify-protected, 3 sticks to the top and bottom. Paragraph 2 is
// read-only. Items: 0 "ab" (style 3), 1 "cd" (style 1), 2 "ef" (style 1), 3 "gh" (style 2), 4 a picture,
// 5 a tab using style 3, 6 "ij" (style 3) in the read-only paragraph.
class ProtectedDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFontInfos &styles = doc.Style.TextStyles();
        while (styles.Count() < 4)
            styles.Add();
        styles.GetItem(1)->Protection.Include(dvprSticking);
        styles.GetItem(2)->Protection.Include(dvprModifyProtect);
        styles.GetItem(3)->Protection.Include(dvprStickToTop);
        styles.GetItem(3)->Protection.Include(dvprStickToBottom);
        doc.Style.ParaStyles().Add()->Options.Include(dvpaoReadOnly);
        const int readOnlyPara = doc.Style.ParaStyles().Count() - 1;
        doc.AddText("ab", 3);
        doc.AddText("cd", 1, false);
        doc.AddText("ef", 1, false);
        doc.AddText("gh", 2, false);
        picture = doc.AddSized(dvsPicture);
        auto tabItem = std::make_unique<TDVTabItemInfo>(&doc);
        tabItem->SetAssociatedTextStyleNo(3);
        tabItem->ParaNo = -1;
        doc.AddItem(QByteArray(), std::move(tabItem));
        doc.AddTextItem("ij", 3, readOnlyPara);
        DVBeepHook = [this] { ++beeps; };
    }
    void TearDown() override { DVBeepHook = nullptr; }
    FormattedTestDocument doc;
    SizedItem *picture = nullptr;
    int beeps = 0;
};

TEST_F(ProtectedDocument, ItemProtectionComesFromTheTextStyle)
{
    EXPECT_TRUE(doc.IsItemProtected(3, dvprModifyProtect));
    EXPECT_FALSE(doc.IsItemProtected(1, dvprModifyProtect));
    EXPECT_FALSE(doc.IsItemProtected(4, dvprDeleteProtect)); // no associated text style
    picture->DeleteProtect = true;
    EXPECT_TRUE(doc.IsItemProtected(4, dvprDeleteProtect));
    EXPECT_FALSE(doc.IsItemProtected(4, dvprModifyProtect));
    EXPECT_TRUE(doc.IsItemProtected(5, dvprStickToTop)); // through its associated text style
    EXPECT_TRUE(doc.IsItemParaReadOnly(6));
    EXPECT_FALSE(doc.IsItemParaReadOnly(0));
}

TEST_F(ProtectedDocument, StickingBoundariesAndInsertion)
{
    struct Case
    {
        int ItemNo;
        bool Sticking;
    };
    const Case boundaries[] = {
        {-1, true},            // before the first item, which sticks to the top
        {0, false},            // only one side sticks
        {1, true},             // both sticking
        {2, false}, {6, true}, // after the last item, which sticks to the bottom
    };
    for (const Case &c : boundaries)
        EXPECT_EQ(doc.IsStickingBoundary(c.ItemNo, true), c.Sticking) << c.ItemNo;
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(doc.IsStickingBoundary(1, false));
    EXPECT_EQ(beeps, 1);
    doc.Style.UseSound = false;
    EXPECT_TRUE(doc.IsStickingBoundary(1, false));
    EXPECT_EQ(beeps, 1);

    struct InsertCase
    {
        int ItemNo, Offs;
        bool Allowed;
    };
    const InsertCase inserts[] = {
        {0, 1, false},                // start of the document, which sticks to the top
        {0, 2, true},                 // inside
        {0, 3, true},                 // end, next item does not stick back
        {1, 3, false},                // end of "cd", glued to "ef"
        {2, 1, false},                // start of "ef", the same boundary
        {2, 3, true},  {3, 2, false}, // inside modify-protected text
        {3, 1, true},                 // but at its edges
        {6, 2, false},                // read-only paragraph
    };
    for (const InsertCase &c : inserts)
        EXPECT_EQ(doc.CanInsertAt(c.ItemNo, c.Offs), c.Allowed) << c.ItemNo << ":" << c.Offs;
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace dv::testing
