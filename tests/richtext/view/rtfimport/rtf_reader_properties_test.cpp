#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

std::vector<QByteArray> StoredNames(const TDVPersistent &object)
{
    std::vector<QByteArray> names;
    for (const TDVStreamProperty &property : StoredProperties(object))
        names.push_back(property.Name);
    return names;
}

TEST(RTFReaderProperties, ANewObjectStoresNothingAndChangedOptionsStreamBack)
{
    TDVRTFReaderProperties options;
    EXPECT_TRUE(StoredNames(options).empty());

    options.UnicodeMode = dvruNoUnicode;
    options.ParaStyleMode = dvrsAddIfNeeded;
    options.SkipHiddenText = false;
    options.ExtractMetafileBitmaps = false;
    options.ConvertHighlight = rtfhlIgnore;
    options.SetTextStyleNo(3);
    EXPECT_EQ(StoredNames(options),
              (std::vector<QByteArray>{"UnicodeMode", "ParaStyleMode", "TextStyleNo", "SkipHiddenText",
                                       "ExtractMetafileBitmaps", "ConvertHighlight"}));

    TDVRTFReaderProperties read;
    ApplyProperties(read, StoredProperties(options), {});
    EXPECT_EQ(read.UnicodeMode, dvruNoUnicode);
    EXPECT_EQ(read.ParaStyleMode, dvrsAddIfNeeded);
    EXPECT_EQ(read.TextStyleMode, dvrsUseClosest);
    EXPECT_FALSE(read.SkipHiddenText);
    EXPECT_FALSE(read.ExtractMetafileBitmaps);
    EXPECT_EQ(read.ConvertHighlight, rtfhlIgnore);
    EXPECT_EQ(read.GetTextStyleNo(), 3);
}

TEST(RTFReaderProperties, AssignCopiesTheImportOptionsOnly)
{
    TDVRTFReaderProperties source;
    source.UnicodeMode = dvruOnlyUnicode;
    source.TextStyleMode = dvrsUseSpecified;
    source.ParaStyleMode = dvrsAddIfNeeded;
    source.IgnorePictures = true;
    source.IgnoreTables = true;
    source.SkipHiddenText = false;
    source.SetParaStyleNo(2);
    source.SetTextStyleNo(5);
    source.UseHypertextStyles = true;
    source.LineBreaksAsParagraphs = true;
    source.ExtractMetafileBitmaps = false;
    source.ConvertHighlight = rtfhlFixedColors;
    source.AutoHideTableGridLines = true;
    source.StoreImagesFileNames = true;
    source.BasePath = "/x/";
    source.ParagraphBreaksAllowed = false;

    TDVRTFReaderProperties target;
    target.Assign(source);
    EXPECT_EQ(target.UnicodeMode, dvruOnlyUnicode);
    EXPECT_EQ(target.TextStyleMode, dvrsUseSpecified);
    EXPECT_EQ(target.ParaStyleMode, dvrsAddIfNeeded);
    EXPECT_TRUE(target.IgnorePictures);
    EXPECT_TRUE(target.IgnoreTables);
    EXPECT_FALSE(target.SkipHiddenText);
    EXPECT_EQ(target.GetParaStyleNo(), 2);
    EXPECT_EQ(target.GetTextStyleNo(), 5);
    EXPECT_TRUE(target.UseHypertextStyles);
    EXPECT_TRUE(target.LineBreaksAsParagraphs);
    EXPECT_FALSE(target.ExtractMetafileBitmaps);
    EXPECT_EQ(target.ConvertHighlight, rtfhlFixedColors);
    // Not copied.
    EXPECT_FALSE(target.AutoHideTableGridLines);
    EXPECT_FALSE(target.StoreImagesFileNames);
    EXPECT_TRUE(target.BasePath.isEmpty());
    EXPECT_TRUE(target.ParagraphBreaksAllowed);

    TDVBorder other;
    EXPECT_THROW(target.Assign(other), EConvertError);
}

TEST(RTFReaderProperties, NegativeStyleNumbersAreRefused)
{
    TDVRTFReaderProperties options;
    options.SetTextStyleNo(4);
    options.SetParaStyleNo(1);
    try {
        options.SetTextStyleNo(-1);
        FAIL() << "no error";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Value must not be negative");
    }
    EXPECT_THROW(options.SetParaStyleNo(-2), EDocViewError);
    EXPECT_EQ(options.GetTextStyleNo(), 4);
    EXPECT_EQ(options.GetParaStyleNo(), 1);
}

} // namespace
} // namespace dv
