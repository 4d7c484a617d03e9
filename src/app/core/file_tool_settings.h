#pragma once

#include "app/core/file_queue.h"
#include "app/core/form_placement_store.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace bv::platform {
class Registry;
}

namespace bv {

// Width, position and visibility of one column of the file queue.
struct TFileToolColumn
{
    std::optional<int> Width;
    std::optional<int> Position;
    std::optional<bool> Visible;
};

// What the encryption and decryption dialogs keep under their keys ("EncryptFiles",
// "DecryptFiles"). Each value is optional: reading leaves out what is not stored, writing skips
// what is not set. The queue is stored as "MRU" + i and "MRU.Count"; the columns as
// "vst.ListViewColWid." + i, "vst.ListViewColPos." + i and "vst.ListViewColVis." + i; the sort as
// "vst.Header.SortColumn" and "vst.Header.SortDirection" (0 ascending, 1 descending); the cipher
// index as "Enc.Method"; the destination as "LastSaveFolder"; the folder "Add file(s)" last took
// files from as "LastOpenFolder". The password is never stored.
struct TFileToolSettings
{
    TFormPlacement Placement;
    QStringList Files; // in list order; written always, so an empty queue is stored too
    std::array<TFileToolColumn, FileQueueColumnCount> Columns;
    std::optional<int> SortColumn;
    std::optional<int> SortDirection;
    std::optional<int> EncMethod;
    std::optional<QString> LastSaveFolder;
    std::optional<QString> LastOpenFolder;
};

// Reads the stored state; a stored count larger than the values present reads only those present.
TFileToolSettings ReadFileToolSettings(const platform::Registry &registry, const QString &key);
void WriteFileToolSettings(platform::Registry &registry, const QString &key, const TFileToolSettings &settings);

} // namespace bv
