#include "platform/registry_file.h"

#include "platform/app_paths.h"
#include "platform/registry_json.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (!info.exists() && !info.isSymLink())
        return result;

    auto damaged = [&](const QString &reason) {
        FKeepDamaged = true;
        result.Error =
            QStringLiteral("The settings file \"%1\" cannot be used (%2). Default settings are used instead; "
                           "the file will be kept as \"%3\" when settings are next saved.")
                .arg(FPath, reason, DamagedPath());
        return std::move(result);
    };

    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(file.errorString());
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return damaged(QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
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
            *error = QStringLiteral("The settings could not be saved to \"%1\": %2").arg(FPath, reason);
        return false;
    };

    QString dirError;
    if (!EnsurePrivateDir(QFileInfo(FPath).path(), &dirError))
        return fail(dirError);

    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray bytes = EncodeRegistryJson(root);
    if (file.write(bytes) != bytes.size() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (FKeepDamaged && QFileInfo(FPath).exists()) {
        if (std::rename(QFile::encodeName(FPath).constData(), QFile::encodeName(DamagedPath()).constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            file.cancelWriting();
            return fail(QStringLiteral("cannot keep the damaged file as \"%1\": %2").arg(DamagedPath(), reason));
        }
    }
    FKeepDamaged = false;
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace bv::platform
