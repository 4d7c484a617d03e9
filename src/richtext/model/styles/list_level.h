#pragma once

#include "richtext/model/draw/picture.h"
#include "richtext/model/streaming/collection.h"
#include "richtext/model/styles/list_marker_font.h"
#include "richtext/model/styles/list_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace dv {

class TCustomDVData;
class TCustomImageList;
class TDVCustomIniFile;
class TDVListInfo;

// One level of a list style: the kind of marker, its text or image, the indents of the marker and of the
// paragraph's text, the marker's font and the numbering options.
class TDVListLevel : public TDVCollectionItem
{
public:
    TDVListLevel();
    ~TDVListLevel() override;

    // The marker text of a new level: the middle dot (code 183) of the symbol fonts.
    static const QByteArray &DefaultFormatString();

    QString ClassName() const override { return QStringLiteral("TDVListLevel"); }
    // ListType, StartFrom, ImageIndex, the indents, MarkerAlignment, Picture and Font (when the level has them),
    // Options, and the marker texts as hexadecimal "FormatStringWCode" (unless empty) and "FormatStringCode"
    // (unless the default bullet).
    const TDVPropertyTable *PropertyTable() const override;

    TDVListType ListType() const { return FListType; }
    void SetListType(TDVListType value) { FListType = value; }
    // Image source of dvlstImageList and dvlstImageListCounter; not owned.
    TCustomImageList *ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList *value) { FImageList = value; }
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t value) { FImageIndex = value; }
    // Marker text in 8-bit characters; numbered types hold the place holders of the numbers.
    const QByteArray &FormatString() const { return FFormatString; }
    void SetFormatString(const QByteArray &value) { FFormatString = value; }
    // Marker text of dvlstUnicodeBullet.
    const QString &FormatStringW() const { return FFormatStringW; }
    void SetFormatStringW(const QString &value) { FFormatStringW = value; }
    int32_t LeftIndent() const { return FLeftIndent; }
    void SetLeftIndent(int32_t value) { FLeftIndent = value; }
    // First line relative to LeftIndent.
    int32_t FirstIndent() const { return FFirstIndent; }
    void SetFirstIndent(int32_t value) { FFirstIndent = value; }
    int32_t MarkerIndent() const { return FMarkerIndent; }
    void SetMarkerIndent(int32_t value) { FMarkerIndent = value; }
    TDVMarkerAlignment MarkerAlignment() const { return FMarkerAlignment; }
    void SetMarkerAlignment(TDVMarkerAlignment value) { FMarkerAlignment = value; }
    TDVListLevelOptions Options() const { return FOptions; }
    void SetOptions(TDVListLevelOptions value) { FOptions = value; }
    int32_t StartFrom() const { return FStartFrom; }
    void SetStartFrom(int32_t value) { FStartFrom = value; }

    // The marker font, made as the default marker font on first use.
    TDVMarkerFont &GetFont();
    // Whether the font was made; neither comparing nor asking this makes it.
    bool HasFont() const { return FFont != nullptr; }
    const TDVMarkerFont *FontOrNull() const { return FFont.get(); }
    // nullptr frees the font; another font is copied into the level's own (made when needed).
    void SetFont(const bv::platform::TFont *value);

    // The picture of dvlstPicture, made empty on first use.
    TPicture &GetPicture();
    const TPicture *PictureOrNull() const { return FPicture.get(); }
    // A picture holding a graphic is copied into the level's own (made when needed) and drawn transparently;
    // nullptr or an empty picture frees the level's picture.
    void SetPicture(const TPicture *value);
    // A picture exists and holds a graphic.
    bool HasPicture() const { return FPicture && FPicture->Graphic(); }

    // From another level: every property (the picture through SetPicture, the font through SetFont);
    // anything else raises EConvertError.
    void Assign(const TDVPersistent &source) override;

    bool UsesFont() const { return ListTypeUsesFont(FListType); }
    bool HasNumbering() const { return ListTypeHasNumbering(FListType); }
    bool HasTextNumbering() const { return ListTypeHasTextNumbering(FListType); }

    // The list type's display name and the left, marker and first indents: "bullet 24/0/10".
    QString GetDisplayName() const override;

    // Every property equal; a missing font counts as the default marker font, and pictures are the same when
    // neither holds a graphic or both hold graphics of one class, size and stream form.
    bool IsEqual(const TDVListLevel &value) const;
    // 5000 for the list type, 200 for FirstIndent and 100 for each other equal property (fonts and pictures
    // compared as in IsEqual).
    int32_t SimilarityTo(const TDVListLevel &value) const;

    // The CSS indents of a list paragraph at this level, for the paragraph's style attribute.
    QByteArray GetIndentCSS() const;
    // "<ol ...>" for a numbered level, else "<ul ...>"; with useCSS a style attribute places the marker and
    // indents the list relative to the previous level of the same list style. moreCSS joins that attribute.
    QByteArray GetOpenTag(bool useCSS, const QByteArray &moreCSS = {}) const;
    // "</ol>" for a numbered level, else "</ul>".
    QByteArray GetCloseTag() const;
    // The tags written to a stream, without line end.
    void WriteOpenTag(QIODevice &stream, bool useCSS, const QByteArray &moreCSS = {}) const;
    void WriteCloseTag(QIODevice &stream) const;

    // The key-value form, each key IniKey(pattern, name); values equal to their defaults are not written
    // (FormatString always is). StartFrom, ImageList and the legal-numbering option have no keys.
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);

private:
    bool SameFontAs(const TDVListLevel &value) const;
    // The document on whose behalf the level's list style is being streamed; nullptr at all other times.
    TCustomDVData *StreamingDocument() const;
    bool SamePictureAs(const TDVListLevel &value) const;

    TDVListType FListType = dvlstBullet;
    TCustomImageList *FImageList = nullptr;
    int32_t FImageIndex = 0;
    std::unique_ptr<TPicture> FPicture;
    QByteArray FFormatString;
    QString FFormatStringW;
    int32_t FLeftIndent = 0;
    int32_t FFirstIndent = 10;
    int32_t FMarkerIndent = 0;
    TDVMarkerAlignment FMarkerAlignment = dvmaLeft;
    std::unique_ptr<TDVMarkerFont> FFont;
    TDVListLevelOptions FOptions = dvloDefaultOptions;
    int32_t FStartFrom = 1;
};

// The levels of a list style, first level first.
class TDVListLevelCollection : public TDVCollection
{
public:
    explicit TDVListLevelCollection(TDVListInfo *owner = nullptr);
    // The list style that owns the levels; nullptr for a collection of its own.
    TDVListInfo *Owner() const { return FOwner; }

    QString ClassName() const override { return QStringLiteral("TDVListLevelCollection"); }

    // Raises EListError for an index outside the collection.
    TDVListLevel *GetItem(int index) const { return static_cast<TDVListLevel *>(TDVCollection::GetItem(index)); }
    TDVListLevel *operator[](int index) const { return GetItem(index); }
    // Appends a level with the defaults.
    TDVListLevel *Add() { return static_cast<TDVListLevel *>(AddItem()); }

    // Equal counts and equal levels at every index.
    bool IsEqual(const TDVListLevelCollection &value) const;

private:
    TDVListInfo *FOwner;
};

} // namespace dv
