#pragma once

#include <QByteArray>

namespace bv {

// The machine's memory in bytes, as the About box shows it; -1 where the system does not say.
struct TMemoryStatus
{
    qint64 TotalPhysical = -1;
    qint64 AvailPhysical = -1;
    // Memory a program can still be given, swap included.
    qint64 AvailVirtual = -1;
};

// Reads the kernel's memory report (the text of /proc/meminfo).
TMemoryStatus ParseMemInfo(const QByteArray &memInfo);

// The current figures of this machine.
TMemoryStatus ReadMemoryStatus();

qint64 TotalPhysicalMemory();
qint64 AvailPhysicalMemory();
qint64 AvailVirtualMemory();

} // namespace bv
