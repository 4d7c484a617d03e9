/*
 * Loads and stores the state of one dialog as separate values under a single registry key. Reading
 * and writing mirror each other and build their value names from the same constants and helpers,
 * so a renamed value changes for both directions at once. An unset optional is passed over when
 * writing, which leaves in place whatever the key already holds under that name.
 */
#include "app/core/file_tool_settings.h"

#include "platform/registry.h"

namespace bv {

namespace {

const QString CountValue = QStringLiteral("MRU.Count");
const QString SortColumnValue = QStringLiteral("vst.Header.SortColumn");
const QString SortDirectionValue = QStringLiteral("vst.Header.SortDirection");
const QString EncMethodValue = QStringLiteral("Enc.Method");
const QString LastSaveFolderValue = QStringLiteral("LastSaveFolder");
const QString LastOpenFolderValue = QStringLiteral("LastOpenFolder");

QString FileValue(int index)
{
    return QStringLiteral("MRU") + QString::number(index);
}

// what is the middle part of the name: ColumnValue("Wid", 2) gives "vst.ListViewColWid.2".
QString ColumnValue(const char *what, int index)
{
    return QStringLiteral("vst.ListViewCol") + QLatin1String(what) + QLatin1Char('.') + QString::number(index);
}

} // namespace

TFileToolSettings ReadFileToolSettings(const platform::Registry &registry, const QString &key)
{
    TFileToolSettings settings;
    settings.Placement = ReadFormPlacement(registry, key);
    // The number of values under the key caps the loop, so a stored count of 1000000 in a key with
    // 12 values costs at most 12 reads. A missing count reads as 0, and a negative one makes the
    // loop run not at all.
    const qsizetype count =
        qMin<qsizetype>(registry.ReadInteger(key, CountValue).value_or(0), registry.ValueNames(key).size());
    for (int i = 0; i < count; ++i) {
        // A missing entry is skipped and the later ones move up: with a count of 3 and only MRU0
        // and MRU2 stored, Files gets two entries.
        if (const auto file = registry.ReadString(key, FileValue(i)))
            settings.Files << *file;
    }
    for (int i = 0; i < FileQueueColumnCount; ++i) {
        TFileToolColumn &column = settings.Columns[i];
        column.Width = registry.ReadInteger(key, ColumnValue("Wid", i));
        column.Position = registry.ReadInteger(key, ColumnValue("Pos", i));
        column.Visible = registry.ReadBool(key, ColumnValue("Vis", i));
    }
    settings.SortColumn = registry.ReadInteger(key, SortColumnValue);
    settings.SortDirection = registry.ReadInteger(key, SortDirectionValue);
    settings.EncMethod = registry.ReadInteger(key, EncMethodValue);
    settings.LastSaveFolder = registry.ReadString(key, LastSaveFolderValue);
    settings.LastOpenFolder = registry.ReadString(key, LastOpenFolderValue);
    return settings;
}

void WriteFileToolSettings(platform::Registry &registry, const QString &key, const TFileToolSettings &settings)
{
    WriteFormPlacement(registry, key, settings.Placement);
    for (int i = 0; i < settings.Files.size(); ++i)
        registry.WriteString(key, FileValue(i), settings.Files[i]);
    // The loop above only overwrites. After a queue of five files is followed by one of two, MRU2
    // to MRU4 are still stored, and this count of 2 is what keeps them from being read.
    registry.WriteInteger(key, CountValue, int(settings.Files.size()));
    for (int i = 0; i < FileQueueColumnCount; ++i) {
        const TFileToolColumn &column = settings.Columns[i];
        WriteIntegerIfSet(registry, key, ColumnValue("Wid", i), column.Width);
        WriteIntegerIfSet(registry, key, ColumnValue("Pos", i), column.Position);
        if (column.Visible)
            registry.WriteBool(key, ColumnValue("Vis", i), *column.Visible);
    }
    WriteIntegerIfSet(registry, key, SortColumnValue, settings.SortColumn);
    WriteIntegerIfSet(registry, key, SortDirectionValue, settings.SortDirection);
    WriteIntegerIfSet(registry, key, EncMethodValue, settings.EncMethod);
    if (settings.LastSaveFolder)
        registry.WriteString(key, LastSaveFolderValue, *settings.LastSaveFolder);
    if (settings.LastOpenFolder)
        registry.WriteString(key, LastOpenFolderValue, *settings.LastOpenFolder);
}

} // namespace bv
