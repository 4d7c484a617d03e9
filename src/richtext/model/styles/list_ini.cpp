/*
 * Stores list styles and their levels in a key-value file and reads them back. A list writes its
 * common part and level count, then hands each level a key pattern of its own, under which the
 * level stores its properties. Most values are written only when they differ from a default, so
 * the defaults used for reading must match those used for writing. Marker texts, pictures and
 * fonts are first turned into plain text by the hexadecimal and font helpers.
 */
#include "richtext/model/styles/font_ini_text.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/list_picture.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

namespace {

// A list type outside the enumeration cannot be held by it; such a stored value reads as a bullet.
TDVListType ListTypeFromInt(int32_t value)
{
    return value >= dvlstBullet && value <= dvlstUnicodeBullet ? static_cast<TDVListType>(value) : dvlstBullet;
}

// The UTF-16 text as its bytes, low byte first, and back (an odd last byte is dropped).
QByteArray WideTextBytes(const QString &text)
{
    // The byte order is fixed by hand, so it does not depend on the machine: unit 0x2022 becomes
    // the bytes 22 20.
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

QString WideTextFromBytes(const QByteArray &bytes)
{
    QString text;
    // The bytes go through uint8_t because a plain char may be signed, and its sign bits would
    // spoil the upper half of the unit.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(
            QChar(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8))));
    return text;
}

QString LevelPattern(const QString &pattern, int index)
{
    // The result still holds a %s, so it can serve as the pattern for the level's own keys. Level
    // 0 ends in Lvl%s0, level 1 in Lvl%s1.
    return IniKey(pattern, QString()) + QStringLiteral("Lvl%s") + QString::number(index);
}

} // namespace

// The image list is a pointer to a live object and has no key here; only the index into it is
// stored.
void TDVListLevel::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "ListType"), FListType, dvlstBullet);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "ImageIndex"), FImageIndex, 0);
    // The 8-bit marker text is kept byte for byte: each byte one character.
    ini.WriteString(section, IniKey(pattern, "FormatString"), QString::fromLatin1(FFormatString));
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "LeftIndent"), FLeftIndent, 0);
    // The default is 10, not 0: an indent of 0 is written, and a missing key reads back as 10.
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "FirstIndent"), FFirstIndent, 10);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "MarkerIndent"), FMarkerIndent, 0);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "MarkerAlignment"), FMarkerAlignment, dvmaLeft);
    // The class name is stored beside the data because reading needs it to choose the graphic
    // class that decodes the bytes.
    if (HasPicture()) {
        const TGraphic &graphic = *FPicture->Graphic();
        ini.WriteString(section, IniKey(pattern, "GraphicClass"), graphic.ClassName());
        IniWriteChunked(ini, section, IniKey(pattern, "Picture"),
                        QString::fromLatin1(StringToHex(GraphicBytes(graphic))));
    }
    if (FFont)
        ini.WriteString(section, IniKey(pattern, "Font"), FontToIniText(*FFont));
    IniWriteBoolIfChanged(ini, section, IniKey(pattern, "Continuous"), FOptions.Contains(dvloContinuous), true);
    IniWriteBoolIfChanged(ini, section, IniKey(pattern, "LevelReset"), FOptions.Contains(dvloLevelReset), true);
    // Hexadecimal digits carry the UTF-16 text through the file whatever characters it holds. An
    // empty text needs no key, since a missing one reads as empty.
    if (!FFormatStringW.isEmpty())
        ini.WriteString(section, IniKey(pattern, "FormatStringW"),
                        QString::fromLatin1(StringToHex(WideTextBytes(FFormatStringW))));
}

// Every property that has a key is set, from the file or from its default, so a level that already
// holds values is overwritten and not merged.
void TDVListLevel::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    FListType = ListTypeFromInt(ini.ReadInteger(section, IniKey(pattern, "ListType"), dvlstBullet));
    FImageIndex = ini.ReadInteger(section, IniKey(pattern, "ImageIndex"), 0);
    // A missing key gives an empty text here, not DefaultFormatString.
    FFormatString = ini.ReadString(section, IniKey(pattern, "FormatString"), QString()).toLatin1();
    FLeftIndent = ini.ReadInteger(section, IniKey(pattern, "LeftIndent"), 0);
    FFirstIndent = ini.ReadInteger(section, IniKey(pattern, "FirstIndent"), 10);
    FMarkerIndent = ini.ReadInteger(section, IniKey(pattern, "MarkerIndent"), 0);
    FMarkerAlignment =
        static_cast<TDVMarkerAlignment>(ini.ReadInteger(section, IniKey(pattern, "MarkerAlignment"), dvmaLeft));
    const QString graphicClass = ini.ReadString(section, IniKey(pattern, "GraphicClass"), QString());
    std::unique_ptr<TGraphic> graphic;
    if (!graphicClass.isEmpty())
        graphic = LoadGraphicOfClass(graphicClass,
                                     HexToString(IniReadChunked(ini, section, IniKey(pattern, "Picture")).toLatin1()));
    // Without a class name, or when no graphic could be loaded, a picture the level already had is
    // removed.
    if (graphic)
        GetPicture().TakeGraphic(std::move(graphic));
    else
        SetPicture(nullptr);
    const QString font = ini.ReadString(section, IniKey(pattern, "Font"), QString());
    // A missing font key removes the level's font. Otherwise GetFont creates one if needed and the
    // text fills it in; a malformed number raises EConvertError, and the properties below then
    // stay unread.
    if (font.isEmpty())
        SetFont(nullptr);
    else
        IniTextToFont(font, GetFont());
    FOptions.Set(dvloContinuous, IniReadYesNo(ini, section, IniKey(pattern, "Continuous"), true));
    FOptions.Set(dvloLevelReset, IniReadYesNo(ini, section, IniKey(pattern, "LevelReset"), true));
    FFormatStringW =
        WideTextFromBytes(HexToString(ini.ReadString(section, IniKey(pattern, "FormatStringW"), QString()).toLatin1()));
}

void TDVListInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    WriteInfoToIni(ini, section, pattern);
    // The count must be stored because reading relies on it alone to know how many level patterns
    // to look up.
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "LevelsCount"), Levels.Count(), 0);
    if (OneLevelPreview)
        ini.WriteString(section, QStringLiteral("OneLevelPreview"), QStringLiteral("Yes"));
    for (int i = 0; i < Levels.Count(); ++i)
        Levels[i]->WriteToIni(ini, section, LevelPattern(pattern, i));
}

void TDVListInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    // The name passed here is the one the constructor gives a new list style.
    ReadInfoFromIni(ini, section, pattern, QStringLiteral("List Style"));
    OneLevelPreview = IniReadYesNo(ini, section, QStringLiteral("OneLevelPreview"), false);
    const int32_t count = IniReadCount(ini, section, IniKey(pattern, "LevelsCount"));
    // The old levels go first, so that the new ones are numbered from 0 and match the indexes in
    // their patterns.
    Levels.Clear();
    // Each level is added to the collection before it is read, so an exception from a level leaves
    // the levels read so far in the list.
    for (int i = 0; i < count; ++i)
        Levels.Add()->ReadFromIni(ini, section, LevelPattern(pattern, i));
}

} // namespace dv
