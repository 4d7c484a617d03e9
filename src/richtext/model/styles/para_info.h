#pragma once

#include "richtext/model/draw/background_rect.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/styles/custom_info.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/styles/para_types.h"
#include "richtext/model/styles/tab_info.h"

#include <QString>
#include <cstdint>

class QIODevice;

namespace dv {

class TDVCustomIniFile;

// The paragraph formatting shared by paragraph styles: indents, spacing, line spacing, alignment, options,
// reading order, tab stops, border and background. Lengths are pixels of a 96-per-inch screen.
class TCustomDVParaInfo : public TCustomDVInfo
{
public:
    int32_t FirstIndent = 0; // relative to LeftIndent
    int32_t LeftIndent = 0;
    int32_t RightIndent = 0;
    int32_t SpaceBefore = 0;
    int32_t SpaceAfter = 0;
    int32_t LineSpacing = 100; // percent, or extra pixels between lines (LineSpacingType)
    TDVLineSpacingType LineSpacingType = dvlsPercent;
    TDVAlignment Alignment = dvaLeft;
    TDVBorder Border;
    TDVBackgroundRect Background;
    TDVParaOptions Options;
    TDVBiDiMode BiDiMode = dvbdUnspecified;
    TDVTabInfos Tabs;

    QString ClassName() const override { return QStringLiteral("TCustomDVParaInfo"); }
    // After the common style properties: the indents and spacing, Alignment, Border, Background, the line
    // spacing, Options, BiDiMode and Tabs; a property equal to its default is not written.
    const TDVPropertyTable *PropertyTable() const override;

    // From a TCustomDVParaInfo every property above (border, background and tabs copied), then the common
    // style properties; another source raises EConvertError.
    void Assign(const TDVPersistent &source) override;
    // Copies from source only the properties whose bit is in props; the bits of NextParaNo, DefStyleNo and
    // Custom copy nothing, the bit of Tabs copies every tab stop.
    void CopyProperties(const TCustomDVParaInfo &source, TDVParaInfoProperties props);

    bool HasOption(TDVParaOption option) const { return Options.Contains(option); }
    // The line spacing adds space: a percentage other than 100, or a positive space between lines.
    bool HasExtraLineSpacing() const;

    // Ignores both flags: equal formatting, tab stops, border and background; the name when StyleNamesMatter.
    bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const override;
    // Compares every property whose bit is not in ignoreList.
    virtual bool EqualsStyleExcept(const TCustomDVParaInfo &value, TDVParaInfoProperties ignoreList) const;
    // This style is the reference of the value scores.
    int32_t SimilarityTo(const TCustomDVInfo &value) const override;

    // The CSS declarations of the style; with baseStyle only those that differ from it. A declaration is a
    // line of its own when multiline. omitLeftAlignment: no left alignment without a base. indentsElsewhere:
    // no first-line indent and no left margin (a list writer supplies them).
    void WriteCSS(QIODevice &stream, const TCustomDVParaInfo *baseStyle, bool multiline, bool omitLeftAlignment,
                  bool indentsElsewhere) const;

    // The key-value form: each key is IniKey(pattern, name); values equal to their defaults are not written.
    // The border goes under IniKey(pattern, "Border%s"), the background under IniKey(pattern, "Background%s"),
    // the tab stops under IniKey(pattern, "Tab%s").
    virtual void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
    virtual void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);

protected:
    TCustomDVParaInfo() : TCustomDVInfo(QStringLiteral("Paragraph Style")) {}
};

// A paragraph style: the item class of TParaInfos.
class TParaInfo : public TCustomDVParaInfo
{
public:
    TParaInfo() = default;

    // The style the editor uses after Enter; -1 the same.
    int32_t NextParaNo = -1;
    // The paragraph's default text style; items asking for their paragraph's text style resolve to it.
    int32_t DefStyleNo = -1;
    // Properties changed by hand after a style template was applied: members 0..26 and 27..34 of the
    // paragraph properties, each at its own bit.
    TDVParaInfoProperties1 ModifiedProperties1;
    TDVParaInfoProperties2 ModifiedProperties2;

    QString ClassName() const override { return QStringLiteral("TParaInfo"); }
    // After the paragraph properties: NextParaNo, DefStyleNo, ModifiedProperties1, ModifiedProperties2.
    const TDVPropertyTable *PropertyTable() const override;

    // From a TParaInfo first NextParaNo, DefStyleNo and the modified properties, then as TCustomDVParaInfo.
    void Assign(const TDVPersistent &source) override;
    // Against a TParaInfo also equal modified properties and StyleTemplateId, and unless ignoreReferences
    // equal NextParaNo and DefStyleNo.
    bool EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const override;
    // Against a TParaInfo also NextParaNo and DefStyleNo unless ignored, and always StyleTemplateId and the
    // modified properties.
    bool EqualsStyleExcept(const TCustomDVParaInfo &value, TDVParaInfoProperties ignoreList) const override;
    // Equal ignoring references, and NextParaNo agreeing through mapping: a NextParaNo below 0 agrees; one
    // that mapping does not reach yet is cleared to -1 in this style and agrees.
    bool EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping) override;
    // BaseStyleNo and NextParaNo through mapping, DefStyleNo through textStyleMapping when given.
    void TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *textStyleMapping) override;

    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const override;
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern) override;
};

} // namespace dv
