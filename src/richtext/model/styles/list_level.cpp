/*
 * Implements one level of a list: its marker font and picture, copying, comparison, scoring and
 * the HTML tags that open and close it. Font and picture are optional objects owned by the level;
 * their getters create them on demand, while the setters copy from the given object or drop the
 * owned one on null. Copying, equality and similarity each go through the same fields, so a new
 * property has to be added to all three. The tag methods depend on the level's place in its
 * collection, because indents are written relative to the level before.
 */
#include "richtext/model/styles/list_level.h"

#include "richtext/model/styles/list_collection.h"

#include "richtext/model/styles/list_picture.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

namespace {

// Both without a graphic, or graphics of one class and size whose stream forms are the same.
bool SamePicture(const TPicture *a, const TPicture *b)
{
    const TGraphic *ga = a ? a->Graphic() : nullptr;
    const TGraphic *gb = b ? b->Graphic() : nullptr;
    // When a graphic is missing, the pictures are the same only if both are missing; a picture
    // object without a graphic counts as none.
    if (!ga || !gb)
        return !ga && !gb;
    // Class and size are compared first, so the stream forms are produced only for graphics that
    // could be equal.
    return ga->ClassName() == gb->ClassName() && ga->Width() == gb->Width() && ga->Height() == gb->Height() &&
           GraphicBytes(*ga) == GraphicBytes(*gb);
}

} // namespace

const QByteArray &TDVListLevel::DefaultFormatString()
{
    static const QByteArray text(1, static_cast<char>(183));
    return text;
}

TDVListLevel::TDVListLevel() : FFormatString(DefaultFormatString()) {}

TDVListLevel::~TDVListLevel() = default;

// Calling this on a level without a font gives it one, so code that only wants to know whether a
// font exists must test FFont.
TDVMarkerFont &TDVListLevel::GetFont()
{
    if (!FFont)
        FFont = std::make_unique<TDVMarkerFont>();
    return *FFont;
}

TPicture &TDVListLevel::GetPicture()
{
    if (!FPicture)
        FPicture = std::make_unique<TPicture>();
    return *FPicture;
}

void TDVListLevel::SetPicture(const TPicture *value)
{
    // Passing the level's own picture, or null when it has none, changes nothing.
    if (value == FPicture.get())
        return;
    // A picture without a graphic is stored as no picture at all, which frees the old one.
    if (!value || !value->Graphic()) {
        FPicture.reset();
        return;
    }
    TPicture &picture = GetPicture();
    picture.Assign(*value);
    // Only bitmaps are marked transparent, and this is done on the level's copy, not on the
    // caller's picture.
    if (auto *bitmap = dynamic_cast<TBitmap *>(picture.Graphic()))
        bitmap->SetTransparent(true);
}

bool TDVListLevel::SamePictureAs(const TDVListLevel &value) const
{
    return SamePicture(FPicture.get(), value.FPicture.get());
}

void TDVListLevel::SetFont(const bv::platform::TFont *value)
{
    if (value == FFont.get())
        return;
    if (!value) {
        FFont.reset();
        return;
    }
    // The values are copied into the level's own font; the caller keeps its object.
    GetFont().AssignFont(*value);
}

void TDVListLevel::Assign(const TDVPersistent &source)
{
    const auto *level = dynamic_cast<const TDVListLevel *>(&source);
    if (!level) {
        // A source of another type is left to the base class.
        TDVCollectionItem::Assign(source);
        return;
    }
    if (level == this)
        return;
    FListType = level->FListType;
    FImageList = level->FImageList;
    FImageIndex = level->FImageIndex;
    // Picture and font are copied through their setters, so each level owns its own; the image
    // list above is shared by pointer.
    SetPicture(level->FPicture.get());
    FFormatString = level->FFormatString;
    FFormatStringW = level->FFormatStringW;
    FLeftIndent = level->FLeftIndent;
    FFirstIndent = level->FFirstIndent;
    FMarkerIndent = level->FMarkerIndent;
    FMarkerAlignment = level->FMarkerAlignment;
    SetFont(level->FFont.get());
    FOptions = level->FOptions;
    FStartFrom = level->FStartFrom;
}

QString TDVListLevel::GetDisplayName() const
{
    // A level with left indent 24, marker indent 0 and first indent 10 shows its type name
    // followed by 24/0/10.
    return QStringLiteral("%1 %2/%3/%4")
        .arg(ListTypeDisplayName(FListType))
        .arg(FLeftIndent)
        .arg(FMarkerIndent)
        .arg(FFirstIndent);
}

bool TDVListLevel::SameFontAs(const TDVListLevel &value) const
{
    // A missing font and a default marker font count as the same, so merely calling GetFont does
    // not make two levels differ. Once either font is custom, both must exist and match.
    const bool ownCustom = FFont && !IsDefaultMarkerFont(*FFont);
    const bool otherCustom = value.FFont && !IsDefaultMarkerFont(*value.FFont);
    if (!ownCustom && !otherCustom)
        return true;
    return FFont && value.FFont && SameMarkerFont(*FFont, *value.FFont);
}

bool TDVListLevel::IsEqual(const TDVListLevel &value) const
{
    return FListType == value.FListType && FStartFrom == value.FStartFrom && FImageList == value.FImageList &&
           FImageIndex == value.FImageIndex && FFormatString == value.FFormatString &&
           FFormatStringW == value.FFormatStringW && FLeftIndent == value.FLeftIndent &&
           FFirstIndent == value.FFirstIndent && FMarkerIndent == value.FMarkerIndent &&
           FMarkerAlignment == value.FMarkerAlignment && SameFontAs(value) && FOptions == value.FOptions &&
           SamePictureAs(value);
}

// Two equal levels score 6300. The list type alone gives 5000 and all the rest together 1300, so a
// level of the same type always beats one of another type.
int32_t TDVListLevel::SimilarityTo(const TDVListLevel &value) const
{
    const auto points = [](bool equal, int32_t amount) { return equal ? amount : 0; };
    return points(FListType == value.FListType, 5000) + points(FStartFrom == value.FStartFrom, 100) +
           points(FImageList == value.FImageList, 100) + points(FImageIndex == value.FImageIndex, 100) +
           points(FFormatString == value.FFormatString, 100) + points(FFormatStringW == value.FFormatStringW, 100) +
           points(FLeftIndent == value.FLeftIndent, 100) + points(FMarkerIndent == value.FMarkerIndent, 100) +
           points(FMarkerAlignment == value.FMarkerAlignment, 100) + points(FOptions == value.FOptions, 100) +
           points(FFirstIndent == value.FFirstIndent, 200) + points(SameFontAs(value), 100) +
           points(SamePictureAs(value), 100);
}

QByteArray TDVListLevel::GetIndentCSS() const
{
    const int32_t left = FLeftIndent;
    const int32_t marker = FMarkerIndent;
    // With left 24 and marker 10 this gives text-indent -14, padding-left 14 and margin-left 10:
    // the text starts at 10 + 14 = 24 and the first line is pulled back to 10.
    if (marker < left)
        return QStringLiteral("text-indent: %1px; padding-left: %2px; margin-left: %3px;")
            .arg(marker - left)
            .arg(left - marker)
            .arg(marker)
            .toLatin1();
    // Here the marker is at or right of the left indent: left 24 and marker 30 give text-indent 6
    // and margin-left 24.
    return QStringLiteral("text-indent: %1px; margin-left: %2px;").arg(marker - left).arg(left).toLatin1();
}

QByteArray TDVListLevel::GetOpenTag(bool useCSS, const QByteArray &moreCSS) const
{
    QByteArray css;
    if (useCSS) {
        const int index = Index();
        // HTML lists nest and their margins add up, so only the difference to the previous level
        // is written: with left indents 24 and 48, the second level gets a margin of 24. The first
        // level is measured from 0.
        const int32_t previousLeft =
            index > 0 ? static_cast<const TDVListLevel *>(Collection()->GetItem(index - 1))->LeftIndent() : 0;
        // A marker at or right of the text edge is placed inside the text, and the first line is
        // indented to the marker's position. Otherwise it hangs outside and the first-line indent
        // applies.
        const bool inside = FLeftIndent <= FMarkerIndent;
        const int32_t textIndent = inside ? FMarkerIndent - FLeftIndent : FFirstIndent;
        css = QStringLiteral("text-indent: %1px; margin-left: %2px; list-style-position: %3;")
                  .arg(textIndent)
                  .arg(FLeftIndent - previousLeft)
                  .arg(inside ? QStringLiteral("inside") : QStringLiteral("outside"))
                  .toLatin1();
    }
    // The caller's CSS is added even when useCSS is false; the space separates it from the level's
    // own properties.
    if (!moreCSS.isEmpty())
        css += (css.isEmpty() ? "" : " ") + moreCSS;
    const QByteArray attributes = css.isEmpty() ? QByteArray() : " style=\"" + css + '"';
    if (!HasNumbering())
        return "<ul" + attributes + ">";
    QByteArray type;
    switch (FListType) {
    case dvlstLowerAlpha:
        type = "a";
        break;
    case dvlstUpperAlpha:
        type = "A";
        break;
    case dvlstLowerRoman:
        type = "i";
        break;
    case dvlstUpperRoman:
        type = "I";
        break;
    // Other numbered types get no type attribute, which browsers show as decimal numbers.
    default:
        break;
    }
    // The CSS writer may be writing XHTML, whose attribute values are all quoted.
    if (!type.isEmpty())
        type = " type=" + (useCSS ? '"' + type + '"' : type);
    return "<ol" + type + attributes + ">";
}

QByteArray TDVListLevel::GetCloseTag() const
{
    // This asks the same question as GetOpenTag, so the two tags pair up as long as the list type
    // does not change between the calls.
    return HasNumbering() ? "</ol>" : "</ul>";
}

void TDVListLevel::WriteOpenTag(QIODevice &stream, bool useCSS, const QByteArray &moreCSS) const
{
    StyleWriteString(stream, GetOpenTag(useCSS, moreCSS));
}

void TDVListLevel::WriteCloseTag(QIODevice &stream) const
{
    StyleWriteString(stream, GetCloseTag());
}

// The factory makes every item a TDVListLevel, which the casts in IsEqual and GetOpenTag rely on.
TDVListLevelCollection::TDVListLevelCollection(TDVListInfo *owner)
    : TDVCollection([] { return std::make_unique<TDVListLevel>(); }), FOwner(owner)
{
}

bool TDVListLevelCollection::IsEqual(const TDVListLevelCollection &value) const
{
    return CollectionItemsEqual<TDVListLevel>(*this, value);
}

} // namespace dv
