/*
 * Resolves a help topic to a file by walking down from the help folder one name at a time,
 * comparing each name with the real directory listing, so that case does not matter even on a
 * case-sensitive file system. A step that finds nothing ends the walk with an empty string.
 */
#include "platform/help_topic.h"

#include <QDir>
#include <QStringList>

namespace bv::platform {

namespace {

// The entry of `dir` whose name equals `name` regardless of case, as an absolute path.
QString FindEntry(const QDir &dir, const QString &name, QDir::Filters filters)
{
    for (const QString &entry : dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return {};
}

QString FindPageFile(const QDir &dir, const QString &name)
{
    QString found = FindEntry(dir, name, QDir::Files);
    // The exact name is tried first, so an existing .htm page wins over a .html one.
    if (found.isEmpty() && name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        found = FindEntry(dir, name + QLatin1Char('l'), QDir::Files);
    return found;
}

} // namespace

QString FindHelpPage(const QString &helpDir, const QString &topic)
{
    QString page = topic;
    const qsizetype marker = page.lastIndexOf(QLatin1String("::"));
    if (marker >= 0)
        page = page.mid(marker + 2);
    page.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Dropping empty parts makes the slash after "::" harmless: "::/A\\B.htm" gives A and B.htm.
    const QStringList parts = page.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};

    QDir dir(helpDir);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        if (i == parts.size() - 1)
            return FindPageFile(dir, part);
        const QString sub = FindEntry(dir, part, QDir::Dirs);
        if (sub.isEmpty())
            return {};
        dir.setPath(sub);
    }
    return {};
}

QString FindHelpIndex(const QString &helpDir)
{
    return FindPageFile(QDir(helpDir), QStringLiteral("index.htm"));
}

} // namespace bv::platform
