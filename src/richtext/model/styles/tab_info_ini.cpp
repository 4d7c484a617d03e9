#include "richtext/model/styles/style_ini.h"
#include "richtext/model/styles/tab_info.h"

namespace dv {

namespace {

QString StopPattern(const QString &pattern, int index)
{
    return IniKey(pattern, QString()) + QStringLiteral("Tab%s") + QString::number(index);
}

// An alignment outside the enumeration cannot be held by it; such a stored value reads as left.
TDVTabAlign TabAlignFromInt(int32_t value)
{
    return value == dvtaRight || value == dvtaCenter ? static_cast<TDVTabAlign>(value) : dvtaLeft;
}

} // namespace

void TDVTabInfo::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Pos")), FPosition, 0);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Align")), FAlign, dvtaLeft);
    if (!FLeader.isEmpty())
        ini.WriteString(section, IniKey(pattern, QStringLiteral("Leader")), FLeader);
}

void TDVTabInfo::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    SetPosition(ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Pos")), 0));
    FAlign = TabAlignFromInt(ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Align")), dvtaLeft));
    FLeader = ini.ReadString(section, IniKey(pattern, QStringLiteral("Leader")), QString());
}

void TDVTabInfos::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("TabCount")), Count(), 0);
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->WriteToIni(ini, section, StopPattern(pattern, i));
}

void TDVTabInfos::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    Clear();
    const int32_t count = IniReadCount(ini, section, IniKey(pattern, QStringLiteral("TabCount")));
    for (int i = 0; i < count; ++i)
        Add()->ReadFromIni(ini, section, StopPattern(pattern, i));
}

} // namespace dv
