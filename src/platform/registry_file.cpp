/*
 * Moves the registry tree between memory and its settings file, leaving the JSON itself to the
 * encoder and decoder. Load reports a file it cannot use and notes this in FKeepDamaged; the next
 * Save on the same object acts on that note, so both calls must go to one RegistryFile.
 */
#include "platform/registry_file.h"

#include "base/file_error.h"
#include "platform/app_paths.h"
#include "platform/damaged_copy.h"
#include "platform/registry_json.h"
#include "platform/replacing_file.h"

#include <QFile>
#include <QFileInfo>

namespace bv::platform {

namespace {

// Far above anything the program writes; a bigger file is not read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

} // namespace

RegistryFile::RegistryFile(QString filePath) : FPath(std::move(filePath)) {}

RegistryFile::LoadResult RegistryFile::Load()
{
    LoadResult result;
    const QFileInfo info(FPath);
    // exists() follows links, so a link with a missing target would look like no file at all. It
    // goes on to the open instead and is reported as an error.
    if (!info.exists() && !info.isSymLink())
        return result;

    auto damaged = [&](const QString &reason) {
        FKeepDamaged = true;
        result.Error =
            QStringLiteral("The settings file \"%1\" cannot be used (%2). Default settings are used instead; "
                           "the file will be kept as \"%3\" when settings are next saved.")
                .arg(FPath, reason, DamagedCopyPath(FPath));
        return std::move(result);
    };

    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(file.errorString());
    // Reads one byte past the limit to tell a full-sized file from a larger one: 16777216 bytes
    // pass, 16777217 do not.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return damaged(QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
    // A failed read can return partial data, so the error is checked before decoding.
    if (file.error() != QFileDevice::NoError)
        return damaged(file.errorString());
    try {
        result.Root = DecodeRegistryJson(bytes);
    } catch (const RegistryFormatError &e) {
        return damaged(QString::fromStdString(e.what()));
    }
    return result;
}

bool RegistryFile::Save(const RegistryKey &root, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("The settings could not be saved. %1").arg(reason);
        return false;
    };

    QString dirError;
    if (!EnsurePrivateDir(QFileInfo(FPath).path(), &dirError))
        return fail(dirError);

    try {
        TReplacingFile file(FPath);
        file.Device().write(EncodeRegistryJson(root));
        // The damaged file is kept (linked or copied) before the new one takes its name.
        file.Commit(FKeepDamaged ? DamagedCopyPath(FPath) : QString());
    } catch (const EFileError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // Cleared only after a successful commit, so a retry after a failed save still keeps the
    // damaged file.
    FKeepDamaged = false;
    return true;
}

} // namespace bv::platform
