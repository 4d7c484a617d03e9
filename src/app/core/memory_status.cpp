#include "app/core/memory_status.h"

#include <QFile>
#include <QList>

namespace bv {

namespace {

// The value of one "Name:   1234 kB" line in bytes, or -1.
qint64 MemInfoValue(const QByteArray &memInfo, QByteArrayView name)
{
    for (const QByteArray &line : memInfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || QByteArrayView(line).first(colon) != name)
            continue;
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (!ok || value < 0)
            return -1;
        const bool kiloBytes = parts.value(1).compare("kB", Qt::CaseInsensitive) == 0;
        return kiloBytes ? value * 1024 : value;
    }
    return -1;
}

} // namespace

TMemoryStatus ParseMemInfo(const QByteArray &memInfo)
{
    TMemoryStatus status;
    status.TotalPhysical = MemInfoValue(memInfo, "MemTotal");
    status.AvailPhysical = MemInfoValue(memInfo, "MemAvailable");
    const qint64 swapFree = MemInfoValue(memInfo, "SwapFree");
    if (status.AvailPhysical >= 0 && swapFree >= 0)
        status.AvailVirtual = status.AvailPhysical + swapFree;
    return status;
}

TMemoryStatus ReadMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMemInfo(file.readAll());
}

qint64 TotalPhysicalMemory()
{
    return ReadMemoryStatus().TotalPhysical;
}

qint64 AvailPhysicalMemory()
{
    return ReadMemoryStatus().AvailPhysical;
}

qint64 AvailVirtualMemory()
{
    return ReadMemoryStatus().AvailVirtual;
}

} // namespace bv
