#include "app/core/byte_size_text.h"

namespace bv {

namespace {

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 GiB = 1024 * MiB;

struct Unit
{
    qint64 size;
    const char *decimalSuffix;
    const char *wholeSuffix;
};

// The largest unit the count reaches.
Unit UnitFor(qint64 bytes)
{
    if (bytes >= GiB)
        return {GiB, " G", " GB"};
    if (bytes >= MiB)
        return {MiB, " M", " MB"};
    if (bytes >= KiB)
        return {KiB, " k", " kb"};
    return {1, " b", " b"};
}

} // namespace

QString FormatByteSize(qint64 bytes, const QLocale &locale)
{
    if (bytes < 0)
        return {};
    const Unit unit = UnitFor(bytes);
    if (unit.size == 1)
        return QString::number(bytes) + QLatin1String(unit.decimalSuffix);
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(static_cast<double>(bytes) / static_cast<double>(unit.size), 'f', 1) +
           QLatin1String(unit.decimalSuffix);
}

QString FormatByteSizeInt(qint64 bytes)
{
    if (bytes < 0)
        return {};
    const Unit unit = UnitFor(bytes);
    return QString::number(bytes / unit.size) + QLatin1String(unit.wholeSuffix);
}

} // namespace bv
