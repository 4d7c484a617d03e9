/*
 * Keeps one process-wide list of names in which a name's position determines its id, and derives
 * MIME types from that lookup. Names are only appended, so an id stays valid until the process
 * ends, but it depends on registration order and may differ in another run. The mutex guards both
 * registering and looking up.
 */
#include "platform/clipboard_formats.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace bv::platform {

namespace {

constexpr uint32_t kFirstRegisteredFormat = 0xC000;
constexpr uint32_t kLastRegisteredFormat = 0xFFFF;

struct FormatTable
{
    QMutex mutex;
    QStringList names; // names[i] has id kFirstRegisteredFormat + i
};

FormatTable &Table()
{
    static FormatTable table;
    return table;
}

} // namespace

uint16_t RegisterClipboardFormat(const QString &name)
{
    if (name.isEmpty())
        return 0;
    FormatTable &table = Table();
    QMutexLocker lock(&table.mutex);
    for (qsizetype i = 0; i < table.names.size(); ++i)
        if (table.names[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<uint16_t>(kFirstRegisteredFormat + i);
    // 0xC000 + 16383 names still gives the last id, 0xFFFF; with 16384 names the sum is 0x10000
    // and registration fails.
    if (kFirstRegisteredFormat + table.names.size() > kLastRegisteredFormat)
        return 0;
    table.names.append(name);
    return static_cast<uint16_t>(kFirstRegisteredFormat + table.names.size() - 1);
}

QString ClipboardFormatName(uint16_t id)
{
    FormatTable &table = Table();
    QMutexLocker lock(&table.mutex);
    // An id below the range gives a negative index: 1 becomes -49151.
    const qsizetype index = static_cast<qsizetype>(id) - kFirstRegisteredFormat;
    return index >= 0 && index < table.names.size() ? table.names[index] : QString();
}

QString ClipboardFormatMimeType(uint16_t id)
{
    const QString name = ClipboardFormatName(id);
    // The form Qt gives native named formats, so that the data keeps its name between programs.
    return name.isEmpty() ? QString() : QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

} // namespace bv::platform
