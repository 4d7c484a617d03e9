#include "richtext/model/styles/para_info.h"
#include "richtext/model/styles/style_ini.h"

#include <iterator>

namespace dv {

namespace {

// The option keys in the order of the key-value form.
struct OptionKey
{
    TDVParaOption option;
    const char *key;
};
constexpr OptionKey kOptionKeys[] = {
    {dvpaoNoWrap, "NoWrap"},
    {dvpaoReadOnly, "ReadOnly"},
    {dvpaoStyleProtect, "StyleProtect"},
    {dvpaoDoNotWantReturns, "DoNotWantReturns"},
    {dvpaoKeepLinesTogether, "KeepLinesTogether"},
    {dvpaoKeepWithNext, "KeepWithNext"},
};

// The integer keys in the order of the key-value form, with their defaults.
struct IntKey
{
    const char *key;
    int32_t defaultValue;
};
constexpr IntKey kIntKeys[] = {
    {"SpaceBefore", 0},      {"SpaceAfter", 0},      {"LeftIndent", 0},
    {"RightIndent", 0},      {"FirstIndent", 0},     {"LineSpacing", 100},
    {"LSType", dvlsPercent}, {"Alignment", dvaLeft}, {"BiDiMode", dvbdUnspecified},
};

QString NestedPattern(const QString &pattern, const char *prefix)
{
    return IniKey(pattern, QString::fromLatin1(prefix) + QStringLiteral("%s"));
}

} // namespace

void TCustomDVParaInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    WriteInfoToIni(ini, section, pattern);
    const int32_t values[] = {SpaceBefore, SpaceAfter,      LeftIndent, RightIndent, FirstIndent,
                              LineSpacing, LineSpacingType, Alignment,  BiDiMode};
    for (size_t i = 0; i < std::size(kIntKeys); ++i)
        IniWriteIntIfChanged(ini, section, IniKey(pattern, kIntKeys[i].key), values[i], kIntKeys[i].defaultValue);
    for (const OptionKey &option : kOptionKeys)
        if (HasOption(option.option))
            ini.WriteString(section, IniKey(pattern, option.key), QStringLiteral("Yes"));
    Border.WriteToIni(ini, section, NestedPattern(pattern, "Border"));
    Background.WriteToIni(ini, section, NestedPattern(pattern, "Background"));
    Tabs.WriteToIni(ini, section, NestedPattern(pattern, "Tab"));
}

void TCustomDVParaInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    ReadInfoFromIni(ini, section, pattern, QStringLiteral("Paragraph Style"));
    int32_t values[std::size(kIntKeys)];
    for (size_t i = 0; i < std::size(kIntKeys); ++i)
        values[i] = ini.ReadInteger(section, IniKey(pattern, kIntKeys[i].key), kIntKeys[i].defaultValue);
    SpaceBefore = values[0];
    SpaceAfter = values[1];
    LeftIndent = values[2];
    RightIndent = values[3];
    FirstIndent = values[4];
    LineSpacing = values[5];
    LineSpacingType = static_cast<TDVLineSpacingType>(values[6]);
    Alignment = static_cast<TDVAlignment>(values[7]);
    BiDiMode = static_cast<TDVBiDiMode>(values[8]);
    Options = {};
    for (const OptionKey &option : kOptionKeys)
        if (IniReadYesNo(ini, section, IniKey(pattern, option.key), false))
            Options.Include(option.option);
    Border.ReadFromIni(ini, section, NestedPattern(pattern, "Border"));
    Background.ReadFromIni(ini, section, NestedPattern(pattern, "Background"));
    Tabs.ReadFromIni(ini, section, NestedPattern(pattern, "Tab"));
}

void TParaInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    TCustomDVParaInfo::WriteToIni(ini, section, pattern);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "NextParaNo"), NextParaNo, -1);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, "DefStyleNo"), DefStyleNo, -1);
}

void TParaInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    TCustomDVParaInfo::ReadFromIni(ini, section, pattern);
    NextParaNo = ini.ReadInteger(section, IniKey(pattern, "NextParaNo"), -1);
    DefStyleNo = ini.ReadInteger(section, IniKey(pattern, "DefStyleNo"), -1);
}

} // namespace dv
