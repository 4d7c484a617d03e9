/*
 * Checks a single list level: its defaults, the questions about its type, comparison and copying,
 * the HTML it produces, and the marker font it may own. Font and picture are optional and made on
 * demand: GetFont and GetPicture create them, while HasFont, FontOrNull, HasPicture and
 * PictureOrNull look without creating. Comparison therefore treats a default font or an empty
 * picture like none at all. Similarity is a sum of points per equal property, which the tests
 * check by changing one property at a time.
 */
#include "richtext/model/styles/list_level.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TDVListLevel, ANewLevelIsABulletWithTheMiddleDot)
{
    TDVListLevel level;
    EXPECT_EQ(level.ListType(), dvlstBullet);
    // The format string holds bytes, so the middle dot is the single byte 183 and needs the cast
    // to char.
    EXPECT_EQ(level.FormatString(), QByteArray(1, static_cast<char>(183)));
    EXPECT_TRUE(level.FormatStringW().isEmpty());
    EXPECT_EQ(level.FirstIndent(), 10);
    EXPECT_EQ(level.StartFrom(), 1);
    EXPECT_EQ(level.Options(), (TDVListLevelOptions{dvloContinuous, dvloLevelReset}));
    EXPECT_FALSE(level.HasFont());
    EXPECT_EQ(level.GetDisplayName(), QStringLiteral("bullet 0/0/10"));
}

TEST(TDVListLevel, ListTypeQuestions)
{
    struct Case
    {
        TDVListType type;
        bool usesFont, numbering, textNumbering;
    };
    // The image list counter is the special case: it numbers its paragraphs, yet uses no font and
    // is not text numbering.
    const Case cases[] = {
        {dvlstBullet, true, false, false},           {dvlstPicture, false, false, false},
        {dvlstImageList, false, false, false},       {dvlstDecimal, true, true, true},
        {dvlstLowerAlpha, true, true, true},         {dvlstUpperRoman, true, true, true},
        {dvlstImageListCounter, false, true, false}, {dvlstUnicodeBullet, true, false, false},
    };
    TDVListLevel level;
    for (const Case &c : cases) {
        level.SetListType(c.type);
        EXPECT_EQ(level.UsesFont(), c.usesFont) << c.type;
        EXPECT_EQ(level.HasNumbering(), c.numbering) << c.type;
        EXPECT_EQ(level.HasTextNumbering(), c.textNumbering) << c.type;
    }
}

TEST(TDVListLevel, AFontReadOnceEqualsNoFontButACustomFontDoesNot)
{
    TDVListLevel plain, read, custom;
    // Merely asking for the font creates it, which is why HasFont is true afterwards.
    EXPECT_TRUE(IsDefaultMarkerFont(read.GetFont()));
    EXPECT_TRUE(read.HasFont());
    // A created but unchanged font must not make two levels differ, whichever side has it.
    EXPECT_TRUE(plain.IsEqual(read));
    EXPECT_TRUE(read.IsEqual(plain));
    EXPECT_EQ(plain.SimilarityTo(read), plain.SimilarityTo(plain));

    custom.GetFont().Style = bv::platform::fsBold;
    EXPECT_FALSE(plain.IsEqual(custom));
    EXPECT_FALSE(custom.IsEqual(plain));
    // A differing font costs 100 points.
    EXPECT_EQ(plain.SimilarityTo(custom), plain.SimilarityTo(plain) - 100);

    TDVListLevel alsoCustom;
    alsoCustom.GetFont().Style = bv::platform::fsBold;
    alsoCustom.GetFont().Name = QStringLiteral("ARIAL"); // names compare ignoring case
    EXPECT_TRUE(custom.IsEqual(alsoCustom));
}

TEST(TDVListLevel, EqualityAndSimilarityLookAtEveryProperty)
{
    TDVListLevel base;
    // The full score is 6300: 5000 for the list type, 200 for the first indent, and 100 each for
    // nine simple properties, the font and the picture.
    EXPECT_EQ(base.SimilarityTo(base), 5000 + 9 * 100 + 200 + 100 + 100);

    // One altered property: how to apply it to a default level, and how many points the level then
    // loses against an unchanged one.
    struct Change
    {
        const char *name;
        void (*apply)(TDVListLevel &);
        int32_t lost;
    };
    const Change changes[] = {
        {"ListType", [](TDVListLevel &l) { l.SetListType(dvlstDecimal); }, 5000},
        {"StartFrom", [](TDVListLevel &l) { l.SetStartFrom(3); }, 100},
        {"ImageList", [](TDVListLevel &l) { l.SetImageList(reinterpret_cast<TCustomImageList *>(uintptr_t{16})); },
         100},
        {"ImageIndex", [](TDVListLevel &l) { l.SetImageIndex(2); }, 100},
        {"FormatString", [](TDVListLevel &l) { l.SetFormatString("%0."); }, 100},
        {"FormatStringW", [](TDVListLevel &l) { l.SetFormatStringW(QStringLiteral("\u2022")); }, 100},
        {"LeftIndent", [](TDVListLevel &l) { l.SetLeftIndent(24); }, 100},
        {"FirstIndent", [](TDVListLevel &l) { l.SetFirstIndent(0); }, 200},
        {"MarkerIndent", [](TDVListLevel &l) { l.SetMarkerIndent(4); }, 100},
        {"MarkerAlignment", [](TDVListLevel &l) { l.SetMarkerAlignment(dvmaRight); }, 100},
        {"Options", [](TDVListLevel &l) { l.SetOptions({}); }, 100},
        {"Font", [](TDVListLevel &l) { l.GetFont().Color = bv::clRed; }, 100},
    };
    for (const Change &c : changes) {
        TDVListLevel changed;
        c.apply(changed);
        EXPECT_FALSE(base.IsEqual(changed)) << c.name;
        EXPECT_EQ(base.SimilarityTo(changed), base.SimilarityTo(base) - c.lost) << c.name;

        TDVListLevel copy;
        // A property that Assign failed to copy would make this comparison fail for its row.
        copy.Assign(changed);
        EXPECT_TRUE(copy.IsEqual(changed)) << c.name;
    }
}

// Gives the picture a plain 4 by 3 bitmap. The bitmap is local to this function, so the picture
// has to keep a copy of its own.
void FillBitmapPicture(TPicture &picture, QRgb color)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    bitmap.Pixels().fill(color);
    picture.SetGraphic(&bitmap);
}

TEST(TDVListLevel, PicturesAreComparedByClassSizeAndStreamForm)
{
    TDVListLevel plain, emptyPicture, red, alsoRed, blue;
    // This creates a picture object without a graphic, which still counts as having no picture.
    emptyPicture.GetPicture();
    EXPECT_FALSE(emptyPicture.HasPicture());
    EXPECT_TRUE(plain.IsEqual(emptyPicture));

    TPicture redPicture;
    FillBitmapPicture(redPicture, qRgb(255, 0, 0));
    red.SetPicture(&redPicture);
    alsoRed.SetPicture(&redPicture);
    ASSERT_TRUE(red.HasPicture());
    // The level copies the graphic instead of sharing it with the caller's picture.
    EXPECT_NE(red.PictureOrNull()->Graphic(), redPicture.Graphic());
    // The bitmap held by the level is made transparent.
    EXPECT_TRUE(static_cast<TBitmap *>(red.GetPicture().Graphic())->Transparent());
    EXPECT_TRUE(red.IsEqual(alsoRed));
    EXPECT_FALSE(red.IsEqual(plain));
    // The picture is worth 100 points.
    EXPECT_EQ(red.SimilarityTo(plain), red.SimilarityTo(alsoRed) - 100);

    TPicture bluePicture;
    FillBitmapPicture(bluePicture, qRgb(0, 0, 255));
    blue.SetPicture(&bluePicture);
    // Class and size are the same here, so only the streamed content can tell the two apart.
    EXPECT_FALSE(red.IsEqual(blue));

    TJPEGImage jpeg;
    // The JPEG image is made from the red bitmap and has its size, but it is of another class, so
    // the pictures are unequal.
    jpeg.Assign(*redPicture.Graphic());
    TPicture jpegPicture;
    jpegPicture.SetGraphic(&jpeg);
    TDVListLevel photo;
    photo.SetPicture(&jpegPicture);
    EXPECT_FALSE(red.IsEqual(photo));

    TDVListLevel copy;
    copy.Assign(red);
    EXPECT_TRUE(copy.IsEqual(red));
    // Assigning a level without a picture removes the one the target had.
    copy.Assign(plain);
    EXPECT_FALSE(copy.HasPicture());
    EXPECT_EQ(copy.PictureOrNull(), nullptr);
    // Setting a picture without a graphic drops the level's own picture object.
    red.SetPicture(&emptyPicture.GetPicture());
    EXPECT_EQ(red.PictureOrNull(), nullptr);
}

TEST(TDVListLevel, AssignCopiesOrFreesTheFont)
{
    TDVListLevel source, target;
    source.GetFont().SetSize(12);
    target.Assign(source);
    ASSERT_TRUE(target.HasFont());
    EXPECT_EQ(target.GetFont().Size(), 12);
    // Each level owns its font, so later changes to one do not reach the other.
    EXPECT_NE(target.FontOrNull(), source.FontOrNull());

    TDVListLevel fontless;
    target.Assign(fontless);
    EXPECT_FALSE(target.HasFont());
}

TEST(TDVListLevel, IndentCssPlacesTheMarker)
{
    TDVListLevel level;
    level.SetLeftIndent(24);
    // The text indent is the marker indent minus the left indent: 0 - 24 = -24. As it is negative,
    // the left indent is given as padding and the margin is 0.
    EXPECT_EQ(level.GetIndentCSS(), QByteArray("text-indent: -24px; padding-left: 24px; margin-left: 0px;"));
    level.SetMarkerIndent(30);
    // With the marker at 30 the difference is 6, so the left indent becomes a plain margin and no
    // padding is written.
    EXPECT_EQ(level.GetIndentCSS(), QByteArray("text-indent: 6px; margin-left: 24px;"));
}

TEST(TDVListLevel, HtmlListTags)
{
    struct Case
    {
        TDVListType type;
        const char *open, *close;
    };
    const Case cases[] = {
        {dvlstBullet, "<ul>", "</ul>"},
        {dvlstPicture, "<ul>", "</ul>"},
        {dvlstUnicodeBullet, "<ul>", "</ul>"},
        {dvlstDecimal, "<ol>", "</ol>"},
        {dvlstLowerAlpha, "<ol type=a>", "</ol>"},
        {dvlstUpperAlpha, "<ol type=A>", "</ol>"},
        {dvlstLowerRoman, "<ol type=i>", "</ol>"},
        {dvlstUpperRoman, "<ol type=I>", "</ol>"},
        {dvlstImageListCounter, "<ol>", "</ol>"},
    };
    TDVListLevel level;
    for (const Case &c : cases) {
        level.SetListType(c.type);
        // False asks for the tag without a style attribute, and the type value is then written
        // without quotes.
        EXPECT_EQ(level.GetOpenTag(false), QByteArray(c.open)) << c.type;
        EXPECT_EQ(level.GetCloseTag(), QByteArray(c.close)) << c.type;
    }
}

TEST(TDVListLevel, CssOpenTagIndentsRelativeToThePreviousLevel)
{
    // The levels must share a collection, because the second one takes its margin relative to the
    // level before it.
    TDVListLevelCollection levels;
    TDVListLevel *first = levels.Add();
    first->SetLeftIndent(24);
    first->SetFirstIndent(-12);
    TDVListLevel *second = levels.Add();
    second->SetListType(dvlstUpperRoman);
    second->SetLeftIndent(48);
    second->SetMarkerIndent(60);

    // There is no previous level, so the margin is the full 24. The marker at 0 lies left of the
    // text, and the first indent of -12 is used as the text indent.
    EXPECT_EQ(first->GetOpenTag(true),
              QByteArray("<ul style=\"text-indent: -12px; margin-left: 24px; list-style-position: outside;\">"));
    // The margin is 48 - 24 = 24. The marker at 60 lies beyond the left indent, so it goes inside,
    // with a text indent of 60 - 48 = 12.
    EXPECT_EQ(
        second->GetOpenTag(true),
        QByteArray("<ol type=\"I\" style=\"text-indent: 12px; margin-left: 24px; list-style-position: inside;\">"));

    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    // The stream methods write the same text as GetOpenTag and GetCloseTag.
    second->WriteOpenTag(stream, false);
    second->WriteCloseTag(stream);
    EXPECT_EQ(bytes, QByteArray("<ol type=I></ol>"));
}

TEST(TDVListLevelCollection, EqualityComparesLevelsPairwise)
{
    TDVListLevelCollection a, b;
    a.Add()->SetLeftIndent(10);
    b.Add()->SetLeftIndent(10);
    EXPECT_TRUE(a.IsEqual(b));
    b.Add();
    EXPECT_FALSE(a.IsEqual(b));
    // The old levels are replaced by copies, which carry their index in this collection and point
    // to it as their owner.
    a.Assign(b);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a[1]->Index(), 1);
    EXPECT_EQ(a[1]->Collection(), &a);
    EXPECT_THROW(a.GetItem(2), EListError);
}

TEST(TDVMarkerFont, DefaultsAndComparison)
{
    TDVMarkerFont font;
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(font.Size(), 8);
    // 8 * 96 / 72 is about 10.7, rounded to 11. The minus sign marks a character height, as usual
    // for Windows fonts.
    EXPECT_EQ(font.Height, -11); // 8 points at 96 pixels per inch
    EXPECT_TRUE(IsDefaultMarkerFont(font));

    TDVMarkerFont other;
    other.Name = QStringLiteral("arial");
    EXPECT_TRUE(IsDefaultMarkerFont(other));
    EXPECT_TRUE(SameMarkerFont(font, other));
    // The charset counts in both comparisons, although name, size and style are still equal.
    other.Charset = 0;
    EXPECT_FALSE(IsDefaultMarkerFont(other));
    EXPECT_FALSE(SameMarkerFont(font, other));

    TDVMarkerFont large;
    large.SetSize(9);
    EXPECT_FALSE(IsDefaultMarkerFont(large));
    EXPECT_FALSE(SameMarkerFont(font, large));
    // Assign has to bring the size back to 8 for the two fonts to match again.
    large.Assign(font);
    EXPECT_TRUE(SameMarkerFont(font, large));

    // A canvas font given to a level is copied into the level's own marker font.
    bv::platform::TFont canvasFont;
    canvasFont.Style = bv::platform::fsItalic;
    TDVListLevel level;
    // SetFont accepts the general font type, but the level keeps its own object and not this
    // pointer.
    level.SetFont(&canvasFont);
    EXPECT_EQ(level.GetFont().Name, canvasFont.Name);
    EXPECT_EQ(level.GetFont().Style, bv::platform::fsItalic);
}

} // namespace
} // namespace dv
