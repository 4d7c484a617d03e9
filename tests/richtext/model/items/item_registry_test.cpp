/*
 * Exercises the table that maps type codes to item classes, and the creating and copying of items
 * and tags. RegisterItemClass enters a host's class, and CreateItem turns a code into an object:
 * zero and above give the class in TextItemClass, the library's negative codes give its own kinds,
 * and other codes are looked up in the table. The table and TextItemClass are global, so the
 * fixture restores both after each of its tests. Copying is checked for integer and string tags,
 * because the document's options decide which kind is in use.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/item_registry.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestDocument;
using testing::TestObjectItem;
using testing::TestTableItem;

class ItemRegistry : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // What a test registers would otherwise still be there for the next one, whose expected
        // table sizes and null results depend on a fresh start.
        FreeItemRegistry();
        TextItemClass = &TDVTextItemInfo::ClassInfo;
    }
};

TEST_F(ItemRegistry, RegistersHostCodesBelowTheLibrarysOwn)
{
    RegisterItemClass(dvsTable, &TestTableItem::ClassInfo);
    // Repeating the same pair is accepted and adds no second entry.
    RegisterItemClass(dvsTable, &TestTableItem::ClassInfo);
    ASSERT_EQ(RegisteredItemClasses().size(), 1u);

    // Built-in codes are never in the registry, yet they are refused; so is a code another class holds.
    for (int32_t code : {-1, -2, -9, -10, -12, 0, 5})
        EXPECT_THROW(RegisterItemClass(code, &TestObjectItem::ClassInfo), EDocViewError) << code;
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared; FAIL
    // covers the case where nothing is thrown.
    try {
        RegisterItemClass(dvsTable, &TestObjectItem::ClassInfo);
        FAIL() << "a taken code was registered again";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Can't register DocView item type - this StyleNo is already registered");
    }
    // A refused registration leaves the table as it was, with the first class still holding the
    // code.
    ASSERT_EQ(RegisteredItemClasses().size(), 1u);
    EXPECT_EQ(RegisteredItemClasses()[0].ItemClass, &TestTableItem::ClassInfo);
}

TEST_F(ItemRegistry, CreatesItemsByTypeCode)
{
    std::unique_ptr<TCustomDVItemInfo> text = CreateItem(5, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ClassType(), &TDVTextItemInfo::ClassInfo);
    // The code passed in becomes StyleNo, which for text is the number of its style.
    EXPECT_EQ(text->StyleNo, 5);
    EXPECT_EQ(text->DrawItemNo, -1);

    // Native-format records that are not items, and codes nothing registered.
    for (int32_t code : {-2, -7, -8, -9, -60, -61})
        EXPECT_EQ(CreateItem(code, nullptr), nullptr) << code;
    // The library's own types.
    const std::pair<int32_t, const char *> library[] = {{-1, "TDVBreakItemInfo"},   {-3, "TDVGraphicItemInfo"},
                                                        {-4, "TDVHotspotItemInfo"}, {-5, "TDVControlItemInfo"},
                                                        {-6, "TDVBulletItemInfo"},  {-10, "TDVHotGraphicItemInfo"},
                                                        {-11, "TDVMarkerItemInfo"}, {-12, "TDVTabItemInfo"}};
    for (const auto &[code, name] : library) {
        std::unique_ptr<TCustomDVItemInfo> item = CreateItem(code, nullptr);
        ASSERT_NE(item, nullptr) << code;
        // Comparing names as text spares this test the headers of the library's item kinds.
        EXPECT_STREQ(item->ClassType()->ClassName, name);
        EXPECT_EQ(item->StyleNo, code);
    }

    // The same code gave null a few lines up, so the object can come only from this registration.
    RegisterItemClass(-61, &TestObjectItem::ClassInfo);
    std::unique_ptr<TCustomDVItemInfo> object = CreateItem(-61, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->ClassType(), &TestObjectItem::ClassInfo);
    EXPECT_EQ(object->StyleNo, -61);
    EXPECT_EQ(static_cast<TestObjectItem &>(*object).Spacing, 1);

    // Replaces the class used for codes of zero and above; TearDown puts the usual one back.
    TextItemClass = &TestObjectItem::ClassInfo;
    EXPECT_EQ(CreateItem(0, nullptr)->ClassType(), &TestObjectItem::ClassInfo);
}

TEST_F(ItemRegistry, CopiesAnItemWithItsTagAndOptionallyItsCheckpoint)
{
    for (bool tagsAreStrings : {false, true}) {
        TestDocument document;
        document.Options = tagsAreStrings ? dvoTagsArePChars : 0;
        TestObjectItem source(nullptr);
        source.StyleNo = -3;
        source.ParaNo = 2;
        source.SetHint("h");
        source.Spacing = 4;
        source.SetTag(tagsAreStrings ? TDVTag::FromString("tag") : TDVTag::FromInteger(17));
        source.Checkpoint = std::make_unique<TDVCPInfo>();
        source.Checkpoint->Name = "cp";
        source.Checkpoint->Persistent = true;

        std::unique_ptr<TCustomDVItemInfo> copy = CreateItemCopy(source, &document, true);
        // Must stop the test on failure, because the cast to TestObjectItem below relies on it.
        ASSERT_EQ(copy->ClassType(), &TestObjectItem::ClassInfo);
        EXPECT_EQ(copy->StyleNo, -3);
        EXPECT_EQ(copy->ParaNo, 2);
        EXPECT_EQ(copy->Hint(), "h");
        EXPECT_EQ(static_cast<TestObjectItem &>(*copy).Spacing, 4);
        EXPECT_TRUE(CompareTags(copy->Tag(), source.Tag(), tagsAreStrings));
        ASSERT_NE(copy->Checkpoint, nullptr);
        // Two items cannot own one checkpoint, so the copy needs an object of its own with equal
        // contents.
        EXPECT_NE(copy->Checkpoint.get(), source.Checkpoint.get());
        EXPECT_EQ(copy->Checkpoint->Name, "cp");
        EXPECT_TRUE(copy->Checkpoint->Persistent);

        EXPECT_EQ(CreateItemCopy(source, &document, false)->Checkpoint, nullptr);
    }
}

TEST(ItemTags, CompareAndCopyFollowTheDocumentsTagKind)
{
    const TDVTag nil;
    const TDVTag empty = TDVTag::FromString("");
    const TDVTag abc = TDVTag::FromString("abc");
    EXPECT_TRUE(CompareTags(nil, TDVTag{}, true));
    // No tag and an empty string tag are different things when tags are strings.
    EXPECT_FALSE(CompareTags(nil, empty, true));
    EXPECT_TRUE(CompareTags(abc, TDVTag::FromString("abc"), true));
    EXPECT_FALSE(CompareTags(abc, TDVTag::FromString("abd"), true));
    // Strings compare up to their first zero byte.
    EXPECT_TRUE(CompareTags(abc, TDVTag::FromString(QByteArray("abc\0x", 5)), true));
    EXPECT_TRUE(CompareTags(TDVTag::FromInteger(3), TDVTag::FromInteger(3), false));
    EXPECT_FALSE(CompareTags(TDVTag::FromInteger(3), TDVTag::FromInteger(4), false));

    EXPECT_TRUE(CopyTag(nil, true).IsNil());
    EXPECT_EQ(*CopyTag(abc, true).Text, "abc");
    // With integer tags the text is dropped and the value kept. IsNil looks at the text, which is
    // why it is true beside a value of 7.
    const TDVTag copied = CopyTag(TDVTag{7, QByteArray("ignored")}, false);
    EXPECT_EQ(copied.Value, 7);
    EXPECT_TRUE(copied.IsNil());
}

TEST(DVFExtraPropertyNames, LookUpBothWays)
{
    EXPECT_EQ(FindIntPropertyName("minheightonpage"), dvepMinHeightOnPage);
    EXPECT_EQ(FindIntPropertyName("visible"), dvepVisible);
    // Names match by exact case: the property is spelled "vshift" in the lines items write.
    EXPECT_EQ(FindIntPropertyName("VShift"), dvepUnknown);
    EXPECT_EQ(FindIntPropertyName(""), dvepUnknown);
    EXPECT_EQ(FindStrPropertyName("filename"), dvespImageFileName);
    EXPECT_EQ(FindStrPropertyName("width"), dvespUnknown);
    // Going from number to name and back fails if two properties share a name or one has none.
    // Past the last number the name is empty, and an empty name finds dvepUnknown.
    for (int number = 1; number <= DVExtraItemPropertyLast; ++number)
        EXPECT_EQ(FindIntPropertyName(IntPropertyName(number)), number);
    EXPECT_EQ(IntPropertyName(DVExtraItemPropertyLast + 1), "");
}

} // namespace
} // namespace dv
