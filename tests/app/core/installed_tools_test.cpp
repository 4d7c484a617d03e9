/*
 * Checks which registry entries are listed as installed tools: those with a name and a path whose
 * file exists and is not this program. The files are made in a temporary folder and the registry
 * is held in memory, so tools installed on the machine play no part.
 */
#include "app/core/installed_tools.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace bv;

namespace {

void AddTool(platform::Registry &registry, const QString &key, const QString &executable, const QString &name)
{
    const QString path = InstalledToolsKey() + QLatin1Char('\\') + key;
    registry.CreateKey(path);
    // A null string leaves the value out altogether, which is how the entries without a path or a
    // name are made.
    if (!executable.isNull())
        registry.WriteString(path, QStringLiteral("Executable"), executable);
    if (!name.isNull())
        registry.WriteString(path, QStringLiteral("DisplayName"), name);
}

} // namespace

TEST(InstalledTools, ListsExistingToolsOtherThanThisProgram)
{
    bvtest::TempDir dir;
    const QString own = dir.file(QStringLiteral("brimvane"));
    const QString notes = dir.file(QStringLiteral("notes"));
    // Where file names are case-sensitive this is a second file, so its entry is dropped for
    // matching own and not for being missing.
    const QString ownUpper = dir.file(QStringLiteral("BRIMVANE"));
    const QString clock = dir.file(QStringLiteral("clock"));
    for (const QString &file : {own, ownUpper, notes, clock}) {
        // Opening for writing creates the file, and the destructor closes it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto registry = platform::Registry::InMemory();
    EXPECT_TRUE(ReadInstalledTools(*registry, own).empty()) << "no key, no tools";

    AddTool(*registry, QStringLiteral("A Notes"), notes, QStringLiteral("Nolt Notes"));
    AddTool(*registry, QStringLiteral("B Self"), own, QStringLiteral("Brimvane"));
    AddTool(*registry, QStringLiteral("B Self upper"), ownUpper, QStringLiteral("Brimvane")); // compared ignoring case
    AddTool(*registry, QStringLiteral("C Gone"), dir.file(QStringLiteral("gone")), QStringLiteral("Gone"));
    // The clock file exists, so only the missing name keeps this entry out.
    AddTool(*registry, QStringLiteral("D Nameless"), clock, QString());
    AddTool(*registry, QStringLiteral("E NoPath"), QString(), QStringLiteral("No path"));
    AddTool(*registry, QStringLiteral("F Notes again"), notes, QStringLiteral("Notes (second entry)"));

    // Both entries for notes stay: entries that share a path are not merged.
    const std::vector<TInstalledTool> expected{{QStringLiteral("Nolt Notes"), notes},
                                               {QStringLiteral("Notes (second entry)"), notes}};
    EXPECT_EQ(ReadInstalledTools(*registry, own), expected);
    EXPECT_EQ(ToolMissingText(QStringLiteral("Nolt Notes"), QStringLiteral("/opt/notes")),
              QStringLiteral("Nolt Notes is no longer at the installed location: /opt/notes"));
}
