#include "richtext/model/styles/style_ini.h"

#include "richtext/model/styles/int_text.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>

namespace dv {

namespace {
constexpr qsizetype IniChunkLength = 500;

QString ChunkKey(const QString &key, int n)
{
    return key + u'_' + QString::number(n);
}
} // namespace

int32_t TDVCustomIniFile::ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const
{
    return StrToIntDef(ReadString(section, key, QString()), defaultValue);
}

void TDVCustomIniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

const TDVMemIniFile::Section *TDVMemIniFile::FindSection(const QString &section) const
{
    for (const Section &s : FSections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString TDVMemIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->Entries)
            if (e.Key.compare(key, Qt::CaseInsensitive) == 0)
                return e.Value;
    return defaultValue;
}

void TDVMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    auto *s = const_cast<Section *>(FindSection(section));
    if (!s) {
        FSections.push_back({section, {}});
        s = &FSections.back();
    }
    for (Entry &e : s->Entries)
        if (e.Key.compare(key, Qt::CaseInsensitive) == 0) {
            e.Value = value;
            return;
        }
    s->Entries.push_back({key, value});
}

QStringList TDVMemIniFile::Keys(const QString &section) const
{
    QStringList keys;
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->Entries)
            keys.append(e.Key);
    return keys;
}

void TDVMemIniFile::EraseSection(const QString &section)
{
    std::erase_if(FSections,
                  [&section](const Section &s) { return s.Name.compare(section, Qt::CaseInsensitive) == 0; });
}

void IniWriteIntIfChanged(TDVCustomIniFile &ini, const QString &section, const QString &key, int32_t value,
                          int32_t defaultValue)
{
    if (value != defaultValue)
        ini.WriteInteger(section, key, value);
}

void IniWriteBoolIfChanged(TDVCustomIniFile &ini, const QString &section, const QString &key, bool value,
                           bool defaultValue)
{
    if (value != defaultValue)
        ini.WriteString(section, key, value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

bool IniReadYesNo(const TDVCustomIniFile &ini, const QString &section, const QString &key, bool defaultValue)
{
    const QString text = ini.ReadString(section, key, defaultValue ? QStringLiteral("Yes") : QStringLiteral("No"));
    return text.toUpper() == QStringLiteral("YES");
}

int32_t IniReadCount(const TDVCustomIniFile &ini, const QString &section, const QString &key)
{
    return std::clamp(ini.ReadInteger(section, key, 0), 0, IniMaxCount);
}

void IniWriteChunked(TDVCustomIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    for (qsizetype start = 0, n = 0; start < value.size(); start += IniChunkLength, ++n)
        ini.WriteString(section, ChunkKey(key, static_cast<int>(n)), value.mid(start, IniChunkLength));
}

QString IniReadChunked(const TDVCustomIniFile &ini, const QString &section, const QString &key)
{
    QString result;
    for (int n = 0;; ++n) {
        const QString piece = ini.ReadString(section, ChunkKey(key, n), QString());
        if (piece.isEmpty())
            return result;
        result += piece;
    }
}

QString IniKey(const QString &pattern, const QString &name)
{
    QString key = pattern;
    const qsizetype at = key.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        key.replace(at, 2, name);
    return key;
}

void StyleWriteString(QIODevice &stream, const QByteArray &text)
{
    stream.write(text);
}

void StyleWriteLine(QIODevice &stream, const QByteArray &text)
{
    stream.write(text);
    stream.write("\r\n", 2);
}

void StyleWriteDeclaration(QIODevice &stream, const QByteArray &text, bool multiline)
{
    if (multiline)
        StyleWriteLine(stream, text);
    else
        StyleWriteString(stream, text);
}

} // namespace dv
