/*
 * Pins the stored byte layout of the folder, item and user records. For each record one function
 * fills the struct and another builds the same content by hand from offsets; writing the struct
 * must give those bytes, and reading the bytes must give the struct. The two directions are
 * compared separately, so a mistake made alike in writing and reading cannot cancel out. The later
 * tests feed in damaged and shortened bytes, for which reading must still give clean, bounded
 * records.
 */
#include "app/core/folder_node_data.h"
#include "app/core/item_node_data.h"
#include "app/core/item_samples.h"
#include "app/core/user_record.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Builds stored bytes by hand from a record's layout table: offsets and widths as documented,
// everything not written zero.
class Layout
{
public:
    // Zero filling matters: padding and unused text tails are never set, so the comparisons also
    // demand that written records hold zeros there.
    explicit Layout(int size) : FBytes(size, '\0') {}

    Layout &Byte(int offset, uint8_t v)
    {
        FBytes[offset] = static_cast<char>(v);
        return *this;
    }
    Layout &Int32(int offset, qint32 v)
    {
        qToLittleEndian<qint32>(v, FBytes.data() + offset);
        return *this;
    }
    Layout &Double(int offset, double v)
    {
        // Stores the bit pattern of the double, lowest byte first, whatever the byte order of the
        // machine.
        qToLittleEndian<quint64>(std::bit_cast<quint64>(v), FBytes.data() + offset);
        return *this;
    }
    // A string[capacity]: a length byte, the characters, zeros up to capacity + 1 bytes.
    Layout &Str(int offset, int capacity, const QByteArray &text)
    {
        EXPECT_LE(text.size(), capacity);
        FBytes[offset] = static_cast<char>(text.size());
        // Replaces as many bytes as it inserts, so the buffer keeps its size and later offsets
        // stay right.
        FBytes.replace(offset + 1, text.size(), text);
        return *this;
    }
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

QByteArray Text(char c, int n)
{
    return QByteArray(n, c);
}

TFolderNodeData SampleFolder()
{
    // Values differ from field to field, so two swapped fields show up. Negative numbers and both
    // ends of the 32-bit range check sign and width.
    TFolderNodeData d{};
    d.Expanded = 1;
    d.FolderId = 0x01020304;
    d.Reserved8 = -5;
    d.Name.assign(QByteArray("Bank accounts \xE9"));
    d.Level = 3;
    d.ItemCount = 77;
    d.Reserved104[0] = 1001;
    d.Reserved104[1] = -1002;
    d.FlagMarker = 20;
    d.FolderIcon = 79;
    d.Reserved120[0] = 0x7FFFFFFF;
    d.Reserved120[1] = static_cast<int32_t>(0x80000000);
    d.TextColor = 0x00123456;
    return d;
}

QByteArray SampleFolderBytes()
{
    // The name takes 1 + 80 bytes from offset 12 and ends before 93; bytes 93 to 95 are padding
    // that brings the next integer to 96. Bytes 1 to 3 are padding too.
    return Layout(132)
        .Byte(0, 1)
        .Int32(4, 0x01020304)
        .Int32(8, -5)
        .Str(12, 80, "Bank accounts \xE9")
        .Int32(96, 3)
        .Int32(100, 77)
        .Int32(104, 1001)
        .Int32(108, -1002)
        .Int32(112, 20)
        .Int32(116, 79)
        .Int32(120, 0x7FFFFFFF)
        .Int32(124, static_cast<qint32>(0x80000000))
        .Int32(128, 0x00123456)
        .Bytes();
}

TItemNodeData SampleItem()
{
    TItemNodeData d{};
    d.Selected = 1;
    d.Reserved4 = 44;
    d.ItemType = 70;
    // Fills the field to its capacity, as FieldB does below with 255: a text one byte too long
    // would run into the next field, which starts right behind it.
    d.Description.assign(Text('D', 128));
    d.Reserved141.assign(QByteArray("kept"));
    d.FieldA.assign(QByteArray("user"));
    d.FieldB.assign(Text('b', 255));
    d.FieldC.assign(QByteArray("c"));
    // This and the other doubles here are exact in binary, so comparing their bytes and values for
    // equality is sound.
    d.DateAdded = 45292.5;
    d.ExpiryDate = -1.25;
    d.Reserved1184 = 1184;
    d.FieldD.assign(QByteArray("d@example.org"));
    d.FieldE.assign(QByteArray("line 1\r\nline 2"));
    d.FieldF.assign(QByteArray("f"));
    d.FieldG.assign(QByteArray("www.example.org"));
    d.FieldH.assign(QByteArray("h"));
    d.FieldI.assign(Text('i', 200));
    for (int i = 0; i < 4; ++i)
        d.Reserved2724[i].assign(QByteArray("r") + QByteArray::number(i));
    for (int i = 0; i < 15; ++i)
        d.Reserved3240[i] = 3240 + i;
    d.HotMark = 1;
    for (int i = 0; i < 4; ++i)
        d.Reserved3304[i] = -(i + 1);
    return d;
}

QByteArray SampleItemBytes()
{
    // FieldC ends before 1165, so three padding bytes precede the first double at 1168. The texts
    // from 1188 up to 3240 follow one another without gaps.
    Layout l(3320);
    l.Byte(0, 1)
        .Int32(4, 44)
        .Int32(8, 70)
        .Str(12, 128, Text('D', 128))
        .Str(141, 255, "kept")
        .Str(397, 255, "user")
        .Str(653, 255, Text('b', 255))
        .Str(909, 255, "c")
        .Double(1168, 45292.5)
        .Double(1176, -1.25)
        .Int32(1184, 1184)
        .Str(1188, 255, "d@example.org")
        .Str(1444, 255, "line 1\r\nline 2")
        .Str(1700, 255, "f")
        .Str(1956, 255, "www.example.org")
        .Str(2212, 255, "h")
        .Str(2468, 255, Text('i', 200))
        .Int32(3300, 1);
    // The four texts lie 129 bytes apart, a length byte and 128 characters, and end at 3240, where
    // the 15 integers begin. Those end at 3300, the offset of HotMark.
    const int reservedStrings[] = {2724, 2853, 2982, 3111};
    for (int i = 0; i < 4; ++i)
        l.Str(reservedStrings[i], 128, QByteArray("r") + QByteArray::number(i));
    for (int i = 0; i < 15; ++i)
        l.Int32(3240 + 4 * i, 3240 + i);
    for (int i = 0; i < 4; ++i)
        l.Int32(3304 + 4 * i, -(i + 1));
    return l.Bytes();
}

TUserRecord SampleUser()
{
    TUserRecord u{};
    u.Flags = 1;
    u.Reserved4 = 4;
    u.UserName.assign(Text('u', 64));
    u.Password.assign(QByteArray("pa55 w\xF6rd"));
    u.Reserved329.assign(QByteArray("reserved"));
    u.LastLogin = 45000.75;
    u.LastLogoff = 45001.125;
    u.LoginTime = 45000.75;
    u.Reserved488 = 488;
    return u;
}

QByteArray SampleUserBytes()
{
    // The last text ends before 458, leaving padding up to the double at 464; four more padding
    // bytes after offset 492 round the record up to 496.
    return Layout(496)
        .Byte(0, 1)
        .Int32(4, 4)
        .Str(8, 64, Text('u', 64))
        .Str(73, 255, "pa55 w\xF6rd")
        .Str(329, 128, "reserved")
        .Double(464, 45000.75)
        .Double(472, 45001.125)
        .Double(480, 45000.75)
        .Int32(488, 488)
        .Bytes();
}

void ExpectSameFolder(const TFolderNodeData &a, const TFolderNodeData &b)
{
    // Compared field by field, not as raw memory, so a failure names the field and padding does
    // not count.
    EXPECT_EQ(a.Expanded, b.Expanded);
    EXPECT_EQ(a.FolderId, b.FolderId);
    EXPECT_EQ(a.Reserved8, b.Reserved8);
    EXPECT_EQ(a.Name.value(), b.Name.value());
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.ItemCount, b.ItemCount);
    EXPECT_EQ(a.Reserved104[0], b.Reserved104[0]);
    EXPECT_EQ(a.Reserved104[1], b.Reserved104[1]);
    EXPECT_EQ(a.FlagMarker, b.FlagMarker);
    EXPECT_EQ(a.FolderIcon, b.FolderIcon);
    EXPECT_EQ(a.Reserved120[0], b.Reserved120[0]);
    EXPECT_EQ(a.Reserved120[1], b.Reserved120[1]);
    EXPECT_EQ(a.TextColor, b.TextColor);
}

} // namespace

TEST(RecordLayout, FolderRecordFieldsSitAtTheirOffsets)
{
    EXPECT_EQ(RecordToBytes(SampleFolder()), SampleFolderBytes());
    ExpectSameFolder(RecordFromBytes<TFolderNodeData>(SampleFolderBytes()), SampleFolder());
}

TEST(RecordLayout, ItemRecordFieldsSitAtTheirOffsets)
{
    EXPECT_EQ(RecordToBytes(SampleItem()), SampleItemBytes());
    bvtest::ExpectSameItemData(RecordFromBytes<TItemNodeData>(SampleItemBytes()), SampleItem());
}

TEST(RecordLayout, UserRecordFieldsSitAtTheirOffsets)
{
    const TUserRecord read = RecordFromBytes<TUserRecord>(SampleUserBytes());
    EXPECT_EQ(RecordToBytes(SampleUser()), SampleUserBytes());
    EXPECT_EQ(read.Flags, 1);
    EXPECT_EQ(read.Reserved4, 4);
    EXPECT_EQ(read.UserName.value(), Text('u', 64));
    EXPECT_EQ(read.Password.value(), "pa55 w\xF6rd");
    EXPECT_EQ(read.Reserved329.value(), "reserved");
    EXPECT_EQ(read.LastLogin, 45000.75);
    EXPECT_EQ(read.LastLogoff, 45001.125);
    EXPECT_EQ(read.LoginTime, 45000.75);
    EXPECT_EQ(read.Reserved488, 488);
}

TEST(RecordLayout, ReadingCleansPaddingAndTextTailsAndClampsLengths)
{
    // A folder record as another writer might leave it: junk in the padding and after the name,
    // and a name length byte beyond the field.
    QByteArray dirty = SampleFolderBytes();
    // Offsets 1, 3 and 94 are padding; 33 lies inside the name field, whose text ends at 27.
    // Writing the record again must give the original bytes, so none of the junk may survive the
    // read.
    dirty[1] = 'x';
    dirty[3] = 'y';
    dirty[12 + 1 + 20] = 'z'; // after the name's 15 characters
    dirty[94] = 'p';
    const TFolderNodeData clean = RecordFromBytes<TFolderNodeData>(dirty);
    EXPECT_EQ(RecordToBytes(clean), SampleFolderBytes());

    QByteArray longName = SampleFolderBytes();
    // Claims 200 characters in a field that holds 80. Reading has to cut the length to 80, and
    // writing stores the cut value, not the original 200.
    longName[12] = static_cast<char>(200);
    longName.replace(13, 80, Text('n', 80));
    const TFolderNodeData clamped = RecordFromBytes<TFolderNodeData>(longName);
    EXPECT_EQ(clamped.Name.value(), Text('n', 80));
    EXPECT_EQ(RecordToBytes(clamped).at(12), char(80));
    EXPECT_EQ(clamped.Level, 3); // the field after the name is untouched

    QByteArray dirtyItem = SampleItemBytes();
    dirtyItem[2] = 'x';
    dirtyItem[1166] = 'y';
    // The first byte behind the text, at 402, where an off-by-one in the clearing would show.
    dirtyItem[397 + 1 + 4] = 'z';  // after "user"
    dirtyItem[2724 + 1 + 2] = 'w'; // after "r0"
    EXPECT_EQ(RecordToBytes(RecordFromBytes<TItemNodeData>(dirtyItem)), SampleItemBytes());

    QByteArray dirtyUser = SampleUserBytes();
    // One offset after the flag byte, two in the gap from 458 to 463 and two in the padding at the
    // end.
    for (int offset : {1, 460, 463, 492, 495})
        dirtyUser[offset] = 'q';
    // The stored name already has the full 64 characters, so cutting 255 to 64 restores the
    // original length byte and the whole record compares equal.
    dirtyUser[8] = static_cast<char>(255); // user name length beyond 64
    const TUserRecord user = RecordFromBytes<TUserRecord>(dirtyUser);
    EXPECT_EQ(user.UserName.value(), Text('u', 64));
    EXPECT_EQ(RecordToBytes(user), SampleUserBytes());
}

TEST(RecordLayout, RecordCutShortReadsTheMissingBytesAsZero)
{
    // Cut inside FieldB (length 255, only 20 characters present) of the item record.
    const QByteArray full = SampleItemBytes();
    // Keeps the length byte and 20 characters of FieldB.
    const TItemNodeData cut = RecordFromBytes<TItemNodeData>(full.first(653 + 21));
    EXPECT_EQ(cut.ItemType, 70);
    EXPECT_EQ(cut.FieldA.value(), "user");
    // The length of 255 is within capacity and stays as stored, so the text is 20 characters
    // followed by 235 zeros; it is not shortened to what was present.
    EXPECT_EQ(cut.FieldB.value(), Text('b', 20) + QByteArray(235, '\0'));
    EXPECT_EQ(cut.FieldC.value(), "");
    EXPECT_EQ(cut.DateAdded, 0.0);
    EXPECT_EQ(cut.HotMark, 0);
    EXPECT_EQ(cut.Reserved3304[3], 0);

    // The cut at 100 falls exactly between two fields: Level occupies 96 to 99 and survives, while
    // ItemCount is the first to read as zero.
    const TFolderNodeData folder = RecordFromBytes<TFolderNodeData>(SampleFolderBytes().first(100));
    EXPECT_EQ(folder.Level, 3);
    EXPECT_EQ(folder.ItemCount, 0);
    EXPECT_EQ(folder.TextColor, 0);

    // No input at all is the extreme case and gives an all-zero record, not an error.
    const TUserRecord none = RecordFromBytes<TUserRecord>(QByteArray());
    EXPECT_EQ(RecordToBytes(none), QByteArray(496, '\0'));
}
