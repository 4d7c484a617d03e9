/*
 * Converts a registry tree to JSON text and back. Writing flattens the tree depth first into a
 * list of full paths, so a parent comes before its sub-keys. Reading relies on that order: it
 * attaches each key to a parent already read and fails at the first entry that breaks a rule.
 * Failures leave through Fail as a RegistryFormatError, so the caller gets either a complete tree
 * or none. Names are compared case-folded while reading, but are stored as spelled.
 */
#include "platform/registry_json.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv::platform {

namespace {

const QString kFormatName = QStringLiteral("Brimvane settings");
constexpr int kFormatVersion = 1;

const QString kFormat = QStringLiteral("format");
const QString kVersion = QStringLiteral("version");
const QString kKeys = QStringLiteral("keys");
const QString kPath = QStringLiteral("path");
const QString kName = QStringLiteral("name");
const QString kValues = QStringLiteral("values");
const QString kInteger = QStringLiteral("integer");
const QString kString = QStringLiteral("string");
const QString kBinary = QStringLiteral("binary");

// ---- writing ----

// A JSON string literal. Characters are kept as they are (the file is UTF-8) except those JSON
// needs escaped; a lone surrogate is escaped too, so that it survives the trip.
QString JsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A proper surrogate pair is one character: both halves are copied and the extra step of i
        // skips the second, which would otherwise be taken for a lone one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (u == '"' || u == '\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u == '\t') {
            out += QLatin1String("\\t");
        } else if (u < 0x20 || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString ValueLine(const RegistryValue &value)
{
    QString line = QStringLiteral("{\"name\": ") + JsonString(value.Name) + QStringLiteral(", ");
    // The type of the stored data picks the member name, which is how DecodeValue gets the type
    // back. The last branch takes whatever is neither integer nor string as binary, so a new type
    // in RegistryData needs a branch here and in DecodeValue.
    if (const auto *integer = std::get_if<int32_t>(&value.Data))
        line += QStringLiteral("\"integer\": ") + QString::number(*integer);
    else if (const auto *text = std::get_if<QString>(&value.Data))
        line += QStringLiteral("\"string\": ") + JsonString(*text);
    else
        line += QStringLiteral("\"binary\": \"") + QString::fromLatin1(std::get<QByteArray>(value.Data).toHex()) +
                QLatin1Char('"');
    return line + QLatin1Char('}');
}

void AppendKeyEntries(const RegistryKey &key, const QString &path, QStringList &entries)
{
    // The root is left out when it has no values, but other keys without values are listed, as
    // they would vanish on the next load otherwise. A root holding "A", which holds "B", gives the
    // entries "A" and "A\B".
    if (!path.isEmpty() || !key.Values.empty()) {
        QString entry = QStringLiteral("    {\"path\": ") + JsonString(path);
        if (!key.Values.empty()) {
            entry += QStringLiteral(", \"values\": [");
            for (size_t i = 0; i < key.Values.size(); ++i)
                entry += (i == 0 ? QStringLiteral("\n      ") : QStringLiteral(",\n      ")) + ValueLine(key.Values[i]);
            entry += QLatin1Char(']');
        }
        entries << entry + QLatin1Char('}');
    }
    // Sub-keys follow their parent's own entry, in stored order; DecodeRegistryJson refuses a key
    // listed before its parent.
    for (const auto &subKey : key.SubKeys)
        AppendKeyEntries(*subKey, path.isEmpty() ? subKey->Name : path + QLatin1Char('\\') + subKey->Name, entries);
}

// ---- reading ----

[[noreturn]] void Fail(const QString &where, const QString &what)
{
    throw RegistryFormatError((where.isEmpty() ? what : where + QStringLiteral(": ") + what).toStdString());
}

std::optional<int32_t> ToInt32(const QJsonValue &value)
{
    // Also covers a missing member, which arrives as an undefined value.
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The range is checked before the cast, which is undefined for a number that does not fit. So
    // 2.0 gives 2, while 1.5 and 2147483648 are refused. A double holds both limits exactly.
    if (std::trunc(d) != d || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(d);
}

bool IsHexText(const QString &text)
{
    // Two digits make one byte, so "0a1" is refused. Empty text passes and stands for empty data.
    // The check is needed because QByteArray::fromHex skips characters that are not hex digits
    // instead of reporting them.
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                      (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
           });
}

void CheckMembers(const QJsonObject &object, const QStringList &allowed, const QString &where)
{
    // An unknown member is an error, since the tree has no place for it and the next save would
    // drop it silently.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            Fail(where, QStringLiteral("unexpected member \"%1\"").arg(it.key()));
    }
}

QString DescribeKey(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("the root key") : QStringLiteral("key \"%1\"").arg(path);
}

RegistryValue DecodeValue(const QJsonValue &json, const QString &where)
{
    const QJsonObject object = json.toObject();
    const QJsonValue name = object.value(kName);
    // toObject() gives an empty object for any other JSON type, hence the separate isObject test.
    // An empty name is accepted.
    if (!json.isObject() || !name.isString() || name.toString().size() > kMaxRegistryValueNameLength)
        Fail(where, QStringLiteral("a value has no valid name"));
    const QString valueWhere = where + QStringLiteral(", value \"%1\"").arg(name.toString());
    const auto noType = [&] {
        Fail(valueWhere, QStringLiteral("a value needs exactly one of \"integer\", \"string\" or \"binary\""));
    };
    // Two members means the name plus one other. An entry with both "integer" and "string" has
    // three and fails here; one whose second member is unknown gets past this and fails in the
    // last branch.
    if (object.size() != 2)
        noType();
    RegistryValue value{name.toString(), {}};
    if (object.contains(kInteger)) {
        const auto integer = ToInt32(object.value(kInteger));
        if (!integer)
            Fail(valueWhere, QStringLiteral("not a 32-bit integer"));
        value.Data = *integer;
    } else if (object.contains(kString)) {
        if (!object.value(kString).isString())
            Fail(valueWhere, QStringLiteral("not a string"));
        value.Data = object.value(kString).toString();
    } else if (object.contains(kBinary)) {
        const QString hex = object.value(kBinary).toString();
        if (!object.value(kBinary).isString() || !IsHexText(hex))
            Fail(valueWhere, QStringLiteral("binary data is not hex digits"));
        value.Data = QByteArray::fromHex(hex.toLatin1());
    } else {
        noType();
    }
    return value;
}

void DecodeValues(const QJsonObject &entry, RegistryKey &key, const QString &where)
{
    const QJsonValue values = entry.value(kValues);
    // A key without values may omit the member, as the writer does. An explicit null is not
    // undefined and is refused below.
    if (values.isUndefined())
        return;
    if (!values.isArray())
        Fail(where, QStringLiteral("\"values\" is not a list"));
    QSet<QString> names;
    for (const QJsonValue &json : values.toArray()) {
        RegistryValue value = DecodeValue(json, where);
        // "Left" and "LEFT" would be the same value to the registry, so they count as duplicates.
        // The value itself keeps the spelling from the file.
        const QString folded = value.Name.toCaseFolded();
        if (names.contains(folded))
            Fail(where, QStringLiteral("two values named \"%1\"").arg(value.Name));
        names.insert(folded);
        // Appended directly, which keeps the order of the file; the set above has already ruled
        // out a duplicate.
        key.Values.push_back(std::move(value));
    }
}

// The names of a path as the file must give it: no empty names, within the limits.
QStringList SplitStoredPath(const QString &path, const QString &where)
{
    if (path.isEmpty())
        return {};
    const QStringList names = path.split(QLatin1Char('\\'));
    // Refuses doubled, leading and trailing backslashes, each of which yields an empty name.
    // SplitRegistryPath is called only for its verdict on the limits.
    if (names.contains(QString()) || !SplitRegistryPath(path))
        Fail(where, QStringLiteral("not a valid key path"));
    return names;
}

} // namespace

QByteArray EncodeRegistryJson(const RegistryKey &root)
{
    QStringList entries;
    AppendKeyEntries(root, {}, entries);
    QString text = QStringLiteral("{\n  \"format\": ") + JsonString(kFormatName) +
                   QStringLiteral(",\n  \"version\": ") + QString::number(kFormatVersion) +
                   QStringLiteral(",\n  \"keys\": [");
    if (!entries.isEmpty())
        text += QLatin1Char('\n') + entries.join(QStringLiteral(",\n")) + QLatin1Char('\n');
    text += QStringLiteral("  ]\n}\n");
    return text.toUtf8();
}

RegistryKey DecodeRegistryJson(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        Fail({},
             QStringLiteral("not valid JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject object = document.object();
    // A missing or non-string "format" reads as empty text and so fails the comparison.
    if (!document.isObject() || object.value(kFormat).toString() != kFormatName)
        Fail({}, QStringLiteral("not a settings file"));
    // An empty optional is unequal to the number, so a missing, fractional or textual version is
    // refused as well.
    if (ToInt32(object.value(kVersion)) != kFormatVersion)
        Fail({}, QStringLiteral("unsupported version %1").arg(object.value(kVersion).toVariant().toString()));
    CheckMembers(object, {kFormat, kVersion, kKeys}, {});
    if (!object.value(kKeys).isArray())
        Fail({}, QStringLiteral("no list of keys"));

    RegistryKey root;
    // Keys read so far by case-folded path, so that finding a parent does not walk the tree.
    QHash<QString, RegistryKey *> keys;
    // The root is entered under the empty path, where top-level keys look for their parent.
    keys.insert(QString(), &root);
    bool first = true;
    for (const QJsonValue &json : object.value(kKeys).toArray()) {
        const QJsonObject entry = json.toObject();
        const QJsonValue pathValue = entry.value(kPath);
        if (!json.isObject() || !pathValue.isString())
            Fail({}, QStringLiteral("a key has no path"));
        const QString path = pathValue.toString();
        const QString where = DescribeKey(path);
        CheckMembers(entry, {kPath, kValues}, where);
        const QStringList names = SplitStoredPath(path, where);

        RegistryKey *key = nullptr;
        if (names.isEmpty()) {
            // Only the first entry may be the root, which also rules out a second root entry.
            if (!first)
                Fail(where, QStringLiteral("listed after other keys"));
            key = &root;
        } else {
            // For "Software\Fonts" the folded path is "software\fonts", the cut is at 8 and the
            // parent is looked up as "software". A path without a backslash gives a cut of -1 and
            // finds the root.
            const QString folded = path.toCaseFolded();
            const qsizetype cut = folded.lastIndexOf(QLatin1Char('\\'));
            RegistryKey *parent = keys.value(cut < 0 ? QString() : folded.left(cut), nullptr);
            if (!parent)
                Fail(where, QStringLiteral("listed before its parent key"));
            // The lookup uses the folded path, so "Fonts" and "FONTS" under one parent are the
            // same key.
            if (keys.contains(folded))
                Fail(where, QStringLiteral("listed twice"));
            auto subKey = std::make_unique<RegistryKey>();
            subKey->Name = names.last();
            // The plain pointer is taken before ownership moves to the parent. Each key is a
            // separate heap object, so the pointers in the hash stay valid while SubKeys grows.
            key = subKey.get();
            parent->SubKeys.push_back(std::move(subKey));
            keys.insert(folded, key);
        }
        first = false;
        // Runs after the key is in place, for the root and sub-keys alike. If it throws, the
        // partly built tree is discarded with the local root.
        DecodeValues(entry, *key, where);
    }
    return root;
}

} // namespace bv::platform
