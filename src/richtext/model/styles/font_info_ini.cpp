#include "richtext/model/styles/font_info.h"

#include "richtext/model/styles/style_ini.h"

namespace dv {

namespace {

// The Yes-only keys of the font styles, in the order they are written and read.
struct StyleKey
{
    const char *Name;
    TFontStyle Member;
};
constexpr StyleKey FontStyleKeys[] = {
    {"Bold", fsBold}, {"Underline", fsUnderline}, {"StrikeOut", fsStrikeOut}, {"Italic", fsItalic}};

} // namespace

void TCustomDVFontInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    const auto key = [&pattern](const char *name) { return IniKey(pattern, QLatin1String(name)); };
    WriteInfoToIni(ini, section, pattern);
    ini.WriteString(section, key("Name"), FontName);
    ini.WriteString(section, key("Jump"), Jump ? QStringLiteral("Yes") : QStringLiteral("No"));
    IniWriteIntIfChanged(ini, section, key("Size"), Size, 10);
    IniWriteIntIfChanged(ini, section, key("Color"), Color, bv::clWindowText);
    IniWriteIntIfChanged(ini, section, key("BackColor"), BackColor, bv::clNone);
    IniWriteIntIfChanged(ini, section, key("HoverBackColor"), HoverBackColor, bv::clNone);
    IniWriteIntIfChanged(ini, section, key("HoverColor"), HoverColor, bv::clNone);
    IniWriteIntIfChanged(ini, section, key("JumpCursor"), JumpCursor, DefaultJumpCursor);
    IniWriteIntIfChanged(ini, section, key("Charset"), Charset, DEFAULT_CHARSET);
    IniWriteIntIfChanged(ini, section, key("CharScale"), CharScale, 100);
    IniWriteIntIfChanged(ini, section, key("CharSpacing"), CharSpacing, 0);
    IniWriteIntIfChanged(ini, section, key("BiDiMode"), BiDiMode, dvbdUnspecified);
    for (const StyleKey &k : FontStyleKeys)
        IniWriteBoolIfChanged(ini, section, key(k.Name), Style.Contains(k.Member), false);
    IniWriteBoolIfChanged(ini, section, key("Overline"), StyleEx.Contains(dvfsOverline), false);
    IniWriteBoolIfChanged(ini, section, key("Caps"), StyleEx.Contains(dvfsAllCaps), false);
    IniWriteIntIfChanged(ini, section, key("Protection"), Protection.Bits(), 0);
    IniWriteBoolIfChanged(ini, section, key("RTFCode"), Options.Contains(dvteoRTFCode), false);
    IniWriteBoolIfChanged(ini, section, key("HTMLCode"), Options.Contains(dvteoHTMLCode), false);
    IniWriteIntIfChanged(ini, section, key("VShift"), VShift, 0);
}

void TCustomDVFontInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                                    TCursor defaultJumpCursor, bool defaultJump)
{
    const auto key = [&pattern](const char *name) { return IniKey(pattern, QLatin1String(name)); };
    const auto readInt = [&](const char *name, int32_t defaultValue) {
        return ini.ReadInteger(section, key(name), defaultValue);
    };
    const auto readYes = [&](const char *name) { return IniReadYesNo(ini, section, key(name), false); };

    ReadInfoFromIni(ini, section, pattern, QStringLiteral("Font Style"));
    FontName = ini.ReadString(section, key("Name"), QStringLiteral("Arial"));
    const QString jump = ini.ReadString(section, key("Jump"), QStringLiteral("?")).toUpper();
    if (jump == QStringLiteral("?")) {
        Jump = defaultJump;
        JumpCursor = defaultJumpCursor;
    } else {
        Jump = jump == QStringLiteral("YES");
        JumpCursor = static_cast<TCursor>(readInt("JumpCursor", DefaultJumpCursor));
    }
    Size = readInt("Size", 10);
    Color = readInt("Color", bv::clWindowText);
    BackColor = readInt("BackColor", bv::clNone);
    HoverBackColor = readInt("HoverBackColor", bv::clNone);
    HoverColor = readInt("HoverColor", bv::clNone);
    Charset = static_cast<uint8_t>(readInt("Charset", DEFAULT_CHARSET));
    CharScale = readInt("CharScale", 100);
    CharSpacing = readInt("CharSpacing", 0);
    BiDiMode = static_cast<TDVBiDiMode>(readInt("BiDiMode", dvbdUnspecified));
    Style = TFontStyles();
    for (const StyleKey &k : FontStyleKeys)
        Style.Set(k.Member, readYes(k.Name));
    StyleEx = TDVFontStyles();
    StyleEx.Set(dvfsOverline, readYes("Overline"));
    StyleEx.Set(dvfsAllCaps, readYes("Caps"));
    Options = TDVTextOptions();
    Options.Set(dvteoRTFCode, readYes("RTFCode"));
    Options.Set(dvteoHTMLCode, readYes("HTMLCode"));
    Protection = TDVProtectOptions::FromBits(static_cast<uint16_t>(readInt("Protection", 0) & 0x3FF));
    if (readYes("SingleSymbols"))
        Protection = Protection | TDVProtectOptions{dvprStyleProtect, dvprDoNotAutoSwitch};
    VShift = readInt("VShift", 0);
}

void TFontInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    TCustomDVFontInfo::WriteToIni(ini, section, pattern);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("NextStyleNo")), NextStyleNo, -1);
    IniWriteBoolIfChanged(ini, section, IniKey(pattern, QStringLiteral("Unicode")), Unicode, false);
}

void TFontInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern,
                            TCursor defaultJumpCursor, bool defaultJump)
{
    TCustomDVFontInfo::ReadFromIni(ini, section, pattern, defaultJumpCursor, defaultJump);
    NextStyleNo = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("NextStyleNo")), -1);
    Unicode = IniReadYesNo(ini, section, IniKey(pattern, QStringLiteral("Unicode")), false);
}

} // namespace dv
