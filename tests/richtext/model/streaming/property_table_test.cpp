/*
 * Checks how an object's properties travel through a property table into stream values and bytes
 * and back. TThing is the main subject: it owns a TFrame streamed under dotted names, a collection
 * of TStop items and an optional second frame. Some tests compare what Write lists and send it
 * through bytes into a fresh copy, others feed Read with hand-made values, good and bad. The last
 * one pins the exact bytes of a collection and the refusal of damaged data.
 */
#include "richtext/model/streaming/collection_stream.h"

#include "base/color.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

enum TShape : uint8_t { shRound = 0, shSquare = 1 };
enum TFlag { flA = 0, flB = 1, flC = 2 };
// Indexed by enumerator value: shSquare is 1 and its name stands at index 1. Reordering the
// enumerators without the names would stream values under the wrong identifiers.
constexpr const char *ShapeNames[] = {"shRound", "shSquare"};
constexpr const char *FlagNames[] = {"flA", "flB", "flC"};

// A nested object streamed under dotted names.
class TFrame : public TDVPersistent
{
public:
    // Must agree with the default in the table below. Write leaves out a value equal to the
    // table's default, so with a different initial value here a fresh object would read back that
    // value instead.
    int32_t Width = 1;
    bv::TColor Color = bv::clBlack;
    QString ClassName() const override { return "TFrame"; }
    const TDVPropertyTable *PropertyTable() const override
    {
        // Built on the first call and then shared by all TFrame objects, so the table holds member
        // pointers and not the address of one instance.
        static const TDVPropertyTable table(nullptr, TDVPropertyList<TFrame>()
                                                         .Int("Width", &TFrame::Width, 1)
                                                         .Int("Color", &TFrame::Color, bv::clBlack, ColorIdents())
                                                         .Take());
        return &table;
    }
};

class TStop : public TDVCollectionItem
{
public:
    int32_t Position = 0;
    QString ClassName() const override { return "TStop"; }
    const TDVPropertyTable *PropertyTable() const override
    {
        static const TDVPropertyTable table(nullptr,
                                            TDVPropertyList<TStop>().Int("Position", &TStop::Position, 0).Take());
        return &table;
    }
};

class TThing : public TDVCollectionItem
{
public:
    int16_t Small = 0;
    bool Visible = true;
    TShape Shape = shRound;
    TDVSet<TFlag, uint8_t> Flags;
    QString Caption;
    int32_t Secret = 0;
    TFrame Frame;
    // The factory makes TStop items, also for those the reader adds, and this is what makes the
    // static_casts from AddItem and GetItem in the tests valid.
    TDVCollection Stops{[] { return std::make_unique<TStop>(); }};
    std::unique_ptr<TFrame> Lazy; // made when read into, written only when it exists
    TDVSet<TFlag, uint8_t> Defaulted{flA, flB};

    QString ClassName() const override { return "TThing"; }
    const TDVPropertyTable *PropertyTable() const override
    {
        // Write follows the order of these calls, so moving a row changes the stream. Caption and
        // Stops carry no default and are written even when empty; Flags has none either, yet its
        // empty set is left out.
        static const TDVPropertyTable table(
            nullptr, TDVPropertyList<TThing>()
                         .Int("Small", &TThing::Small, 0)
                         .Bool("Visible", &TThing::Visible, true)
                         .Enum("Shape", &TThing::Shape, ShapeNames, std::optional(shRound))
                         .Set("Flags", &TThing::Flags, FlagNames)
                         .String("Caption", &TThing::Caption)
                         .Object("Frame", [](TThing &t) { return &t.Frame; })
                         .Collection("Stops", [](TThing &t) { return &t.Stops; })
                         .Object(
                             "Lazy",
                             [](TThing &t) {
                                 // Reading needs an object to fill, so this accessor creates it.
                                 // The const one below hands out the bare pointer, null included,
                                 // which lets Write pass over Lazy without making a frame.
                                 if (!t.Lazy)
                                     t.Lazy = std::make_unique<TFrame>();
                                 return t.Lazy.get();
                             },
                             [](const TThing &t) { return t.Lazy.get(); })
                         .Set("Defaulted", &TThing::Defaulted, FlagNames, {flA, flB})
                         .Custom(
                             "Hidden",
                             [](const TThing &t) -> std::optional<TDVStreamValue> {
                                 // An empty optional tells Write to leave Hidden out. Otherwise
                                 // the number goes as decimal text, 77 as the two characters "77",
                                 // and the reader below turns it back with toInt.
                                 if (t.Secret == 0)
                                     return std::nullopt;
                                 return TDVStreamValue::Binary(QByteArray::number(t.Secret));
                             },
                             [](TThing &t, const TDVStreamValue &v) { t.Secret = v.Bytes.toInt(); })
                         .Take());
        return &table;
    }
};

QStringList Names(const std::vector<TDVStreamProperty> &properties)
{
    QStringList names;
    for (const auto &p : properties)
        names.append(QString::fromLatin1(p.Name));
    return names;
}

TEST(PropertyTable, WritesOnlyStoredPropertiesInTableOrder)
{
    TThing thing;
    EXPECT_EQ(Names(thing.PropertyTable()->Write(thing)), (QStringList{"Caption", "Stops"}));

    thing.Small = -300;
    thing.Visible = false;
    thing.Shape = shSquare;
    thing.Flags = {flA, flC};
    thing.Caption = "Hello";
    thing.Frame.Width = 3;
    thing.Frame.Color = bv::clRed;
    static_cast<TStop *>(thing.Stops.AddItem())->Position = 40;
    thing.Secret = 77;
    const std::vector<TDVStreamProperty> props = thing.PropertyTable()->Write(thing);
    EXPECT_EQ(Names(props), (QStringList{"Small", "Visible", "Shape", "Flags", "Caption", "Frame.Width", "Frame.Color",
                                         "Stops", "Hidden"}));
    // Index 6 is Frame.Color, since the frame takes places 5 and 6 after Caption at 4. A colour
    // with a known name goes as an identifier instead of a number.
    EXPECT_EQ(props[6].Value.Type, vaIdent);
    EXPECT_EQ(props[6].Value.Bytes, "clRed");

    TThing copy;
    copy.Stops.AddItem(); // reading replaces the items
    ReadPropertiesFromBytes(WritePropertiesToBytes(thing), copy);
    EXPECT_EQ(copy.Small, -300);
    EXPECT_FALSE(copy.Visible);
    EXPECT_EQ(copy.Shape, shSquare);
    EXPECT_EQ(copy.Flags, (TDVSet<TFlag, uint8_t>{flA, flC}));
    EXPECT_EQ(copy.Caption, "Hello");
    EXPECT_EQ(copy.Frame.Width, 3);
    EXPECT_EQ(copy.Frame.Color, bv::clRed);
    ASSERT_EQ(copy.Stops.Count(), 1);
    EXPECT_EQ(static_cast<TStop *>(copy.Stops.GetItem(0))->Position, 40);
    EXPECT_EQ(copy.Secret, 77);
}

TEST(PropertyTable, OptionalObjectsAndSetDefaults)
{
    TThing thing;
    thing.PropertyTable()->Write(thing);
    EXPECT_EQ(thing.Lazy, nullptr); // asking what to write made nothing

    thing.Defaulted = {};
    thing.Lazy = std::make_unique<TFrame>();
    thing.Lazy->Width = 5;
    const std::vector<TDVStreamProperty> props = thing.PropertyTable()->Write(thing);
    EXPECT_EQ(Names(props), (QStringList{"Caption", "Stops", "Lazy.Width", "Defaulted"}));
    EXPECT_TRUE(props[3].Value.SetMembers.isEmpty()); // the empty set differs from the default: written as []

    // The copy starts with a null Lazy and with flA and flB set, so the checks below pass only if
    // reading made the frame and cleared the set.
    TThing copy;
    ReadPropertiesFromBytes(WritePropertiesToBytes(thing), copy);
    ASSERT_NE(copy.Lazy, nullptr);
    EXPECT_EQ(copy.Lazy->Width, 5);
    EXPECT_TRUE(copy.Defaulted.Empty());
}

TEST(PropertyTable, ReadingAcceptsEveryFormOfAValue)
{
    TThing thing;
    // Property names match without regard to case, and a value may come in another form than Write
    // picks: a Boolean as the identifier False, a colour as a plain number.
    thing.PropertyTable()->Read(thing, {{"small", TDVStreamValue::Integer(-5)},
                                        {"VISIBLE", TDVStreamValue::Ident("False")},
                                        {"Caption", TDVStreamValue::WideString(QString::fromUtf8("\u0416"))},
                                        {"Frame.Color", TDVStreamValue::Integer(0x123456)},
                                        {"Frame.Width", TDVStreamValue::Integer(100000)}});
    EXPECT_EQ(thing.Small, -5);
    EXPECT_FALSE(thing.Visible);
    EXPECT_EQ(thing.Caption, QString::fromUtf8("\u0416"));
    EXPECT_EQ(thing.Frame.Color, 0x123456);
    EXPECT_EQ(thing.Frame.Width, 100000);
}

TEST(PropertyTable, BadPropertiesRaiseUnlessTheHandlerIgnoresThem)
{
    // Unknown names are reported by name, a bare Frame among them because only its dotted members
    // are properties. Wrong types, identifiers and ranges share one message: 40000 exceeds the
    // int16_t limit of 32767. One unknown member, flZ, is enough to refuse a whole set.
    const std::vector<std::pair<TDVStreamProperty, const char *>> bad = {
        {{"Nothing", TDVStreamValue::Integer(1)}, "Property Nothing does not exist"},
        {{"Frame.Nothing", TDVStreamValue::Integer(1)}, "Property Frame.Nothing does not exist"},
        {{"Frame", TDVStreamValue::Integer(1)}, "Property Frame does not exist"},
        {{"Small", TDVStreamValue::Integer(40000)}, "Invalid property value"},
        {{"Small", TDVStreamValue::Ident("clRed")}, "Invalid property value"},
        {{"Visible", TDVStreamValue::Integer(1)}, "Invalid property value"},
        {{"Shape", TDVStreamValue::Ident("shTriangle")}, "Invalid property value"},
        {{"Flags", TDVStreamValue::Set({"flA", "flZ"})}, "Invalid property value"},
        {{"Caption", TDVStreamValue::Integer(3)}, "Invalid property value"},
        {{"Stops", TDVStreamValue::Integer(3)}, "Invalid property value"},
    };
    for (const auto &[property, message] : bad) {
        TThing thing;
        try {
            thing.PropertyTable()->Read(thing, {property});
            ADD_FAILURE() << property.Name.constData() << " accepted";
        } catch (const EDVStreamError &e) {
            EXPECT_STREQ(e.what(), message);
        }
        QStringList reported;
        // The handler gets the same text the exception carried, and its true means skip this
        // property and continue. The good Small stands second, so 9 can arrive only if reading
        // went past the bad entry.
        thing.PropertyTable()->Read(thing, {property, {"Small", TDVStreamValue::Integer(9)}},
                                    [&reported](const QString &m) {
                                        reported.append(m);
                                        return true;
                                    });
        EXPECT_EQ(reported, QStringList{message});
        EXPECT_EQ(thing.Small, 9); // the reading went on after the ignored property
    }
}

TEST(CollectionStream, RoundTripAndRefusals)
{
    TDVCollection stops([] { return std::make_unique<TStop>(); });
    static_cast<TStop *>(stops.AddItem())->Position = 0;
    // 200 does not fit a signed byte, so it takes two bytes, low byte first: c8 00. The 0 of the
    // first item equals the default and leaves that item without properties.
    static_cast<TStop *>(stops.AddItem())->Position = 200;
    const QByteArray bytes = WriteCollectionToBytes(stops);
    // 14: collection; item 1: list, no stored property, end; item 2: list, "Position" = int16 200, end; end.
    EXPECT_EQ(bytes, QByteArray::fromHex("0e01000108506f736974696f6e03c8000000"));

    TDVCollection read([] { return std::make_unique<TStop>(); });
    ReadCollectionFromBytes(bytes, read);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(static_cast<TStop *>(read.GetItem(1))->Position, 200);

    // Malformed data leaves the collection as it was.
    EXPECT_THROW(ReadCollectionFromBytes(QByteArray::fromHex("0100"), read), EDVStreamError);
    EXPECT_THROW(ReadCollectionFromBytes(bytes.left(bytes.size() - 1), read), EDVStreamError);
    EXPECT_THROW(ReadCollectionFromBytes(QByteArray(), read), EDVStreamError);
    EXPECT_EQ(read.Count(), 2);
}

} // namespace
} // namespace dv
