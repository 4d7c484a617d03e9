#pragma once

#include "base/color.h"
#include "platform/font.h"
#include "richtext/model/styles/custom_info.h"
#include "richtext/model/styles/font_info_types.h"

#include <span>

class QIODevice;

namespace dv {

// The names of the text properties as sets of them are streamed ("dvfiFontName" .. "dvfiCustom").
std::span<const char *const> FontInfoPropertyNames();

class TDVCustomIniFile;

// The character formatting shared by text styles: face, size, colours, font styles, hyperlink behaviour,
// protection and the writers' raw-code options.
class TCustomDVFontInfo : public TCustomDVInfo
{
public:
    TDVBiDiMode BiDiMode = dvbdUnspecified;
    bool Jump = false;
    TCursor JumpCursor = DefaultJumpCursor;
    QString FontName = QStringLiteral("Arial");
    int32_t Size = 10;
    bv::TColor Color = bv::clWindowText;
    bv::TColor BackColor = bv::clNone;
    bv::TColor HoverColor = bv::clNone;
    bv::TColor HoverBackColor = bv::clNone;
    TFontStyles Style;
    TDVFontStyles StyleEx;
    int32_t VShift = 0;
    uint8_t Charset = DEFAULT_CHARSET;
    TDVProtectOptions Protection;
    TDVTextOptions Options;
    int32_t CharScale = 100;
    int32_t CharSpacing = 0;

    QString ClassName() const override { return QStringLiteral("TCustomDVFontInfo"); }
    const TDVPropertyTable *PropertyTable() const override;

    // From a TCustomDVFontInfo every property above, then the common style properties.
    void Assign(const TDVPersistent &source) override;
    // From a font: its face name, size in points, colour, styles and charset; the rest stays.
    void AssignFont(const bv::platform::TFont &font);
    // Onto a font: name, size, colour, styles and charset of the style.
    void AssignToFont(bv::platform::TFont &font) const;
    // Copies from source only the properties whose bit is in props; the bits of Unicode, NextStyleNo,
    // BaseStyleNo and Custom copy nothing.
    void CopyProperties(const TCustomDVFontInfo &source, TDVFontInfoProperties props);

    // Ignores both flags: equal formatting (hyperlink colours and cursor only when this style is a link),
    // and the name when StyleNamesMatter.
    bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const override;
    // Compares every property whose bit is not in ignoreList.
    virtual bool EqualsStyleExcept(const TCustomDVFontInfo &value, TDVFontInfoProperties ignoreList) const;
    int32_t SimilarityTo(const TCustomDVInfo &value) const override;

    // The CSS declarations of the style; with baseStyle only those that differ from it. A declaration is a
    // line of its own when multiline. utf8: the face name is written in UTF-8 rather than the system code page.
    void WriteCSS(QIODevice &stream, const TCustomDVFontInfo *baseStyle, bool multiline, bool utf8) const;

    // The key-value form: each key is IniKey(pattern, name); values equal to their defaults are not written.
    virtual void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    // Reads the keys WriteToIni writes, a missing key giving its default; without a "Jump" key the style
    // takes defaultJump and defaultJumpCursor.
    virtual void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                             TCursor defaultJumpCursor, bool defaultJump);

protected:
    TCustomDVFontInfo() : TCustomDVInfo(QStringLiteral("Font Style")) {}
};

// A text style: the item class of TFontInfos.
class TFontInfo : public TCustomDVFontInfo
{
public:
    TFontInfo() = default;

    bool Unicode = false;
    int32_t NextStyleNo = -1;
    TDVFontInfoProperties ModifiedProperties;

    QString ClassName() const override { return QStringLiteral("TFontInfo"); }
    const TDVPropertyTable *PropertyTable() const override;

    // From a TFontInfo first NextStyleNo, Unicode and ModifiedProperties, then as TCustomDVFontInfo.
    void Assign(const TDVPersistent &source) override;

    // Against a TFontInfo also equal Unicode, ModifiedProperties, StyleTemplateId and, unless
    // ignoreReferences, NextStyleNo.
    bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const override;
    // Against a TFontInfo also Unicode and NextStyleNo unless ignored, and always StyleTemplateId and
    // ModifiedProperties.
    bool EqualsStyleExcept(const TCustomDVFontInfo &value, TDVFontInfoProperties ignoreList) const override;
    // Equal ignoring references, and NextStyleNo agreeing through mapping: a NextStyleNo below 0 agrees; one
    // that mapping does not reach yet is cleared to -1 in this style and agrees.
    bool EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping) override;

    // MergeMap prefers styles with the same Jump and Unicode, then the same Jump, then the same Unicode.
    int MergeMapPassCount() const override { return 3; }
    bool MergeMapPassAccepts(int pass, const TCustomDVInfo &candidate) const override;
    void TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *textStyleMapping) override;

    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const override;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                     TCursor defaultJumpCursor, bool defaultJump) override;
};

// The CSS family of a face: the name in quotes (UTF-8 or the system code page), or, for Symbol, fonts that hold
// its signs as Unicode characters.
QByteArray CSSFontFamily(const QString &fontName, bool utf8);

} // namespace dv
