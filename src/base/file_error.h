#pragma once

#include <QString>

#include <cstring>
#include <stdexcept>

namespace bv {

// A file that cannot be opened, created, read or written. The message names the file and the reason.
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString &message) : std::runtime_error(message.toStdString()) {}

    static EFileError CannotOpen(const QString &fileName, const QString &reason)
    {
        return EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
    }
    static EFileError CannotCreate(const QString &fileName, const QString &reason)
    {
        return EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
    }
};

// The system's text for an errno value.
inline QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace bv
