#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QIODevice;

namespace dv {

// A key-value file of sections and keys, as styles write themselves to one and read themselves from one.
// Strings are the primitive; integers go through their decimal text.
class TDVCustomIniFile
{
public:
    virtual ~TDVCustomIniFile() = default;

    virtual QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const = 0;
    virtual void WriteString(const QString &section, const QString &key, const QString &value) = 0;
    // The text of the key read as an integer (decimal, "$" or "0x" hexadecimal); defaultValue when the key
    // is missing or its text is no integer.
    virtual int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    virtual void WriteInteger(const QString &section, const QString &key, int32_t value);
};

// A key-value file held in memory; sections and keys keep the order of their first writing. Section and
// key names are compared ignoring case, as in a Windows key-value file.
class TDVMemIniFile : public TDVCustomIniFile
{
public:
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const override;
    void WriteString(const QString &section, const QString &key, const QString &value) override;

    // The keys of a section in order; empty for a missing section.
    QStringList Keys(const QString &section) const;
    void EraseSection(const QString &section);

private:
    struct Entry
    {
        QString Key;
        QString Value;
    };
    struct Section
    {
        QString Name;
        std::vector<Entry> Entries;
    };
    const Section *FindSection(const QString &section) const;
    std::vector<Section> FSections;
};

// WriteInteger only when value differs from defaultValue.
void IniWriteIntIfChanged(TDVCustomIniFile &ini, const QString &section, const QString &key, int32_t value,
                          int32_t defaultValue);
// WriteString "Yes" or "No" for value, only when value differs from defaultValue.
void IniWriteBoolIfChanged(TDVCustomIniFile &ini, const QString &section, const QString &key, bool value,
                           bool defaultValue);
// ReadString with "Yes" or "No" for defaultValue; true exactly when the text is "YES" ignoring case.
bool IniReadYesNo(const TDVCustomIniFile &ini, const QString &section, const QString &key, bool defaultValue);
// The most entries a collection reads from a key-value file: a damaged or hostile count must neither
// loop for billions of entries nor allocate without bound.
constexpr int32_t IniMaxCount = 4096;
// ReadInteger of an entry count (default 0), clamped to 0 .. IniMaxCount.
int32_t IniReadCount(const TDVCustomIniFile &ini, const QString &section, const QString &key);
// value in pieces of 500 characters under key + "_0", key + "_1" ...; nothing for an empty value.
void IniWriteChunked(TDVCustomIniFile &ini, const QString &section, const QString &key, const QString &value);
// key + "_0", key + "_1" ... joined, up to the first empty or missing piece.
QString IniReadChunked(const TDVCustomIniFile &ini, const QString &section, const QString &key);

// The key for name under pattern, which holds one "%s".
QString IniKey(const QString &pattern, const QString &name);
inline QString IniKey(const QString &pattern, const char *name)
{
    return IniKey(pattern, QString::fromLatin1(name));
}

// The bytes of text written to a stream (CSS and list-tag output of the styles).
void StyleWriteString(QIODevice &stream, const QByteArray &text);
// text, then CR LF.
void StyleWriteLine(QIODevice &stream, const QByteArray &text);
// text, then CR LF when multiline.
void StyleWriteDeclaration(QIODevice &stream, const QByteArray &text, bool multiline);

} // namespace dv
