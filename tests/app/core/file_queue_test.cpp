/*
 * Checks the file queue: how a row is read from disk, how its cells are worded and how rows are
 * sorted. Sorting yields row numbers in display order, which the tests turn back into file names
 * through the queue.
 */
#include "app/core/file_queue.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using bv::TFileNodeData;

namespace {

TFileNodeData Node(const char *path, double time, qint64 size)
{
    return {QString::fromLatin1(path), time, size};
}

QStringList Sorted(const bv::TFileQueue &queue, int column, Qt::SortOrder order)
{
    QStringList names;
    for (int row : bv::SortedFileRows(queue, column, order))
        names << queue[row].FileName;
    return names;
}

} // namespace

TEST(FileQueue, RowsAreMadeOnlyForExistingFiles)
{
    bvtest::TempDir dir;
    QFile file(dir.file("data.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1500, 'x'));
    // Closing writes out the buffered bytes; without it the size on disk could still be short of
    // 1500.
    file.close();

    const auto node = bv::ReadFileNodeData(dir.file("data.bin"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->FileName, QDir(dir.path()).absoluteFilePath("data.bin"));
    EXPECT_EQ(node->FileSize, 1500);
    // Times count in days, so 1.0 / 24 allows one hour.
    EXPECT_NEAR(node->FileTime, bv::Now(), 1.0 / 24);
    EXPECT_FALSE(bv::ReadFileNodeData(dir.file("missing.bin")));
    // A folder exists but is not a file, so it gives no row either.
    EXPECT_FALSE(bv::ReadFileNodeData(dir.path()));
}

TEST(FileQueue, ColumnTexts)
{
    // A fixed locale keeps the texts the same on every machine; this one puts the day first, so 1
    // February reads 01/02/2024.
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    const TFileNodeData node{QStringLiteral("/home/ann/docs/report.doc"), bv::EncodeDate(2024, 2, 1), 1536};
    EXPECT_EQ(bv::FileNodeText(node, bv::fqcFolder, locale), QStringLiteral("/home/ann/docs/"));
    EXPECT_EQ(bv::FileNodeText(node, bv::fqcFilename, locale), QStringLiteral("report.doc"));
    EXPECT_EQ(bv::FileNodeText(node, bv::fqcDate, locale), QStringLiteral("01/02/2024"));
    // 1536 / 1024 = 1.5.
    EXPECT_EQ(bv::FileNodeText(node, bv::fqcSize, locale), QStringLiteral("1.5 k"));
    // A time of 0 means no date and shows as empty text.
    EXPECT_EQ(bv::FileNodeText({node.FileName, 0, 0}, bv::fqcDate, locale), QString());
}

TEST(FileQueue, SortsByEachColumnKeepingTies)
{
    bv::TFileQueue queue = {
        Node("/b/Zeta.txt", 3, 30),
        Node("/A/alpha.txt", 1, 10),
        Node("/a/Beta.txt", 2, 10),
        Node("/c/beta.txt", 4, 40),
    };
    // Names and folders compare without regard to case; equal ones keep their order.
    EXPECT_EQ(Sorted(queue, bv::fqcFilename, Qt::AscendingOrder),
              (QStringList{"/A/alpha.txt", "/a/Beta.txt", "/c/beta.txt", "/b/Zeta.txt"}));
    EXPECT_EQ(Sorted(queue, bv::fqcFolder, Qt::AscendingOrder),
              (QStringList{"/A/alpha.txt", "/a/Beta.txt", "/b/Zeta.txt", "/c/beta.txt"}));
    // The two files of size 10 stay in queue order here too, so a descending sort is not the
    // ascending one reversed.
    EXPECT_EQ(Sorted(queue, bv::fqcSize, Qt::DescendingOrder),
              (QStringList{"/c/beta.txt", "/b/Zeta.txt", "/A/alpha.txt", "/a/Beta.txt"}));
    EXPECT_EQ(Sorted(queue, bv::fqcDate, Qt::DescendingOrder),
              (QStringList{"/c/beta.txt", "/b/Zeta.txt", "/a/Beta.txt", "/A/alpha.txt"}));
}
