#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace bvtest {

// A 32-bit number as the files store it (little-endian).
inline QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

inline void WriteFile(const QString &name, const QByteArray &data)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files in a directory by name, hidden ones too, to show that nothing was left behind.
inline QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every entry of a folder with its bytes.
inline std::map<QString, QByteArray> FolderContent(const QString &folder)
{
    std::map<QString, QByteArray> content;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        content[name] = ReadFile(QDir(folder).filePath(name));
    return content;
}

} // namespace bvtest
