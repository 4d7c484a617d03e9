/*
 * Translates between the numbers of extra item properties and their names, and writes the
 * "name=value" lines that carry them. Integer and string properties have separate tables, so
 * number 1 means "vshift" in one and "hint" in the other. The writers take their names from the
 * same tables that the name lookups search, which keeps saving and reading in step.
 */
#include "richtext/model/items/dvf_extra_properties.h"

#include <QIODevice>

#include <array>

namespace dv {

namespace {

// The position is the property number, so the order must follow the enum: "width" stands at 3 and
// "percentwidth" at 15.
constexpr std::array<const char *, DVExtraItemPropertyLast + 1> IntNames = {
    "",           "vshift",    "vshiftabs",       "width",       "height",    "transparent",
    "tmode",      "tcolor",    "minheightonpage", "spacing",     "resizable", "unremovable",
    "nohtmlsize", "ainterval", "visible",         "percentwidth"};

constexpr std::array<const char *, DVExtraItemStrPropertyLast + 1> StrNames = {"", "hint", "alt", "filename"};

template <size_t N> QByteArray NameOf(const std::array<const char *, N> &names, int number)
{
    if (number < 0 || static_cast<size_t>(number) >= N)
        return {};
    return QByteArray(names[static_cast<size_t>(number)]);
}

// Number 0 has the empty name, so an empty name is "none" as well.
template <size_t N> int NumberOf(const std::array<const char *, N> &names, const QByteArray &name)
{
    // Starts at 1 so that the empty entry 0 never counts as a match.
    for (size_t i = 1; i < N; ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return 0;
}

void WriteLine(QIODevice &stream, const QByteArray &line)
{
    stream.write(line);
    stream.write("\r\n", 2);
}

} // namespace

QByteArray IntPropertyName(int number)
{
    return NameOf(IntNames, number);
}

QByteArray StrPropertyName(int number)
{
    return NameOf(StrNames, number);
}

int FindIntPropertyName(const QByteArray &name)
{
    return NumberOf(IntNames, name);
}

int FindStrPropertyName(const QByteArray &name)
{
    return NumberOf(StrNames, name);
}

void WriteDVFIntProperty(QIODevice &stream, int number, int value)
{
    // Number 3 with value 120 gives "width=120" and CR LF.
    WriteLine(stream, IntPropertyName(number) + '=' + QByteArray::number(value));
}

void WriteDVFStringProperty(QIODevice &stream, int number, const QByteArray &value)
{
    WriteLine(stream, StrPropertyName(number) + '=' + value);
}

} // namespace dv
