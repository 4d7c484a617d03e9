/*
 * Builds JSON values as a tree and writes them as indented text. Object and Array start empty
 * containers, Add and Append fill them and return the container for chaining, and Serialize walks
 * the tree through the recursive Write, which passes each nested value a depth one greater for its
 * indentation.
 */
#include "tools/file_dump/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace bvinspect {

namespace {

void WriteString(QByteArray &out, const QString &text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void WriteDouble(QByteArray &out, double value)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room.
    std::array<char, 32> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), result.ptr - text.data());
}

void NewLine(QByteArray &out, int depth)
{
    out += '\n';
    out += QByteArray(2 * depth, ' ');
}

} // namespace

TJson TJson::Object()
{
    TJson json;
    // Needed even for an empty object, since a default TJson holds the integer 0.
    json.FValue = Members();
    return json;
}

TJson TJson::Array()
{
    TJson json;
    json.FValue = Elements();
    return json;
}

TJson &TJson::Add(const QString &key, TJson value)
{
    // Throws std::bad_variant_access when this is not an object. Keys are not compared, so adding
    // one twice writes it twice.
    std::get<Members>(FValue).emplace_back(key, std::move(value));
    return *this;
}

TJson &TJson::Append(TJson value)
{
    std::get<Elements>(FValue).push_back(std::move(value));
    return *this;
}

QByteArray TJson::Serialize() const
{
    QByteArray out;
    Write(out, 0);
    out += '\n';
    return out;
}

void TJson::Write(QByteArray &out, int depth) const
{
    if (const auto *integer = std::get_if<std::int64_t>(&FValue)) {
        out += QByteArray::number(qlonglong(*integer));
    } else if (const auto *real = std::get_if<double>(&FValue)) {
        WriteDouble(out, *real);
    } else if (const auto *flag = std::get_if<bool>(&FValue)) {
        out += *flag ? "true" : "false";
    } else if (const auto *text = std::get_if<QString>(&FValue)) {
        WriteString(out, *text);
    } else if (const auto *members = std::get_if<Members>(&FValue)) {
        out += '{';
        for (std::size_t i = 0; i < members->size(); ++i) {
            out += i == 0 ? "" : ",";
            NewLine(out, depth + 1);
            WriteString(out, (*members)[i].first);
            out += ": ";
            (*members)[i].second.Write(out, depth + 1);
        }
        if (!members->empty())
            NewLine(out, depth);
        out += '}';
    } else {
        // Arrays of numbers and texts stay on one line.
        const auto &elements = std::get<Elements>(FValue);
        // One nested object or array is enough to put each element on its own line: [1, 2] stays
        // flat, [1, [2]] does not.
        const bool flat = std::none_of(elements.begin(), elements.end(), [](const TJson &element) {
            return std::holds_alternative<Members>(element.FValue) || std::holds_alternative<Elements>(element.FValue);
        });
        out += '[';
        for (std::size_t i = 0; i < elements.size(); ++i) {
            out += i == 0 ? "" : flat ? ", " : ",";
            if (!flat)
                NewLine(out, depth + 1);
            elements[i].Write(out, depth + 1);
        }
        if (!flat && !elements.empty())
            NewLine(out, depth);
        out += ']';
    }
}

} // namespace bvinspect
