/*
 * Checks which file systems count as read-only media, first by the bare type number and then
 * through paths, where a writable folder, a missing file and an empty path all have to answer
 * false.
 */
#include "platform/read_only_media.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace bv::platform;

TEST(ReadOnlyMedia, OnlyOpticalDiscFileSystemsCount)
{
    const struct
    {
        long type;
        bool readOnlyMedia;
    } cases[] = {
        {0x9660, true},      // ISO 9660
        {0x15013346, true},  // UDF
        {0xEF53, false},     // ext2/3/4
        {0x01021994, false}, // tmpfs
        {0x794C7630, false}, // overlay
        {0x58465342, false}, // XFS
        {0x9123683E, false}, // Btrfs
        {0x4d44, false},     // FAT
        {0, false},
    };
    // Hexadecimal output lets a failing type be found in the table above.
    for (const auto &c : cases)
        EXPECT_EQ(IsReadOnlyMediaType(c.type), c.readOnlyMedia) << std::hex << c.type;
}

TEST(ReadOnlyMedia, AWritableFolderAndAMissingPathAreNot)
{
    bvtest::TempDir dir;
    EXPECT_FALSE(OnReadOnlyMedia(dir.path()));
    EXPECT_FALSE(OnReadOnlyMedia(dir.file(QStringLiteral("missing/file"))));
    EXPECT_FALSE(OnReadOnlyMedia(QString()));
}
