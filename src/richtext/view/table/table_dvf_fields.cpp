/*
 * Describes the stored properties of a table and of a cell: for each name, how the value is
 * fetched, when it is left out, and how a value read is checked and stored. A FieldBinder turns
 * members or getter and setter pairs into such entries of a property list, and each PropertyTable
 * method builds its list once and hands out the same table afterwards. Values equal to their
 * default are not written, so a loaded object keeps what it already had there. Pictures and cell
 * contents travel as binary values, built and taken apart by the helper functions between the
 * binder and the tables. A value that does not fit its property ends in an exception.
 */
#include "richtext/view/table/table_dvf_fields.h"

#include "base/code_page.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QtEndian>

#include <array>

namespace dv {

namespace {

// The position of a name is the numeric value of the enumeration member it stands for, here and in
// the next two arrays. Reordering or inserting names changes the meaning of stored documents and
// has to go together with the enumeration.
constexpr std::array<const char *, 5> BorderStyleNames{"dvtbRaised", "dvtbLowered", "dvtbColor", "dvtbRaisedColor",
                                                       "dvtbLoweredColor"};
constexpr std::array<const char *, 4> VAlignNames{"dvcTop", "dvcMiddle", "dvcBottom", "dvcVDefault"};
constexpr std::array<const char *, 4> BackgroundStyleNames{"dvbsColor", "dvbsStretched", "dvbsTiled", "dvbsCentered"};
// Here the position is a bit number: the name at index i stands for the bit 1 << i of the option
// set. The same goes for PrintOptionNames.
constexpr std::array<const char *, 13> OptionNames{"dvtoEditing",
                                                   "dvtoRowSizing",
                                                   "dvtoColSizing",
                                                   "dvtoRowSelect",
                                                   "dvtoColSelect",
                                                   "dvtoNoCellSelect",
                                                   "dvtoRTFSaveCellPixelBestWidth",
                                                   "dvtoRTFAllowAutofit",
                                                   "dvtoHideGridLines",
                                                   "dvtoOverlappingCorners",
                                                   "dvtoCellBelowBorders",
                                                   "dvtoIgnoreContentWidth",
                                                   "dvtoIgnoreContentHeight"};
constexpr std::array<const char *, 3> PrintOptionNames{"dvtoHalftoneBorders", "dvtoRowsSplit", "dvtoWhiteBackground"};

// The two Target overloads let one binder template serve both fields types. They give a modifiable
// object even from const fields, because the fields object only refers to the table or cell and
// does not contain it.
TDVTableItemInfo &Target(const TDVTableFields &fields)
{
    return fields.Table;
}

TDVTableCellData &Target(const TDVCellFields &fields)
{
    return *fields.Cell;
}

// Properties of the object behind the fields object A, each read and stored through a getter and a setter.
template <class A> class FieldBinder
{
public:
    // Only a reference to the list is kept, so the list has to outlive the binder. The binder
    // itself may be a temporary: the functions it registers capture their data by value and never
    // the binder.
    explicit FieldBinder(TDVPropertyList<A> &list) : FList(list) {}

    // An integer (a colour too: named colours as identifiers) unless it equals its default.
    template <class M, class Get, class Set>
    FieldBinder &Number(const char *name, Get get, Set set, M defaultValue, TDVIdentMap idents = {})
    {
        FList.Custom(
            name,
            [get, defaultValue, idents](const A &a) -> std::optional<TDVStreamValue> {
                const M value = get(Target(a));
                if (value == defaultValue)
                    return std::nullopt;
                // A value with a name in idents is written as that name, any other as a plain
                // integer. Reading gets the same idents, so both forms are understood.
                if (auto ident = IntToIdent(idents, static_cast<int32_t>(value)))
                    return TDVStreamValue::Ident(*ident);
                return TDVStreamValue::Integer(value);
            },
            [set, idents](A &a, const TDVStreamValue &value) {
                using Limits = std::numeric_limits<M>;
                set(Target(a), static_cast<M>(StreamValueToInt(value, idents, Limits::min(), Limits::max())));
            });
        return *this;
    }

    template <class O, class M>
    FieldBinder &Number(const char *name, M O::*field, M defaultValue, TDVIdentMap idents = {})
    {
        // A plain member is wrapped into a getter and a setter, so that the overload above stays
        // the one place that decides about defaults and names.
        return Number<M>(
            name, [field](const O &o) { return o.*field; }, [field](O &o, M value) { o.*field = value; }, defaultValue,
            idents);
    }

    template <class O> FieldBinder &Color(const char *name, bv::TColor O::*field, bv::TColor defaultValue)
    {
        return Number(name, field, defaultValue, ColorIdents());
    }

    // An enumeration written as the name of its value.
    template <class O, class E, size_t N>
    FieldBinder &Enum(const char *name, E O::*field, const std::array<const char *, N> &names, E defaultValue)
    {
        return EnumBy<E>(
            name, [field](const O &o) { return o.*field; }, [field](O &o, E value) { o.*field = value; }, names,
            defaultValue);
    }

    template <class E, class Get, class Set, size_t N>
    FieldBinder &EnumBy(const char *name, Get get, Set set, const std::array<const char *, N> &names, E defaultValue)
    {
        FList.Custom(
            name,
            [get, names, defaultValue](const A &a) -> std::optional<TDVStreamValue> {
                const E value = get(Target(a));
                // A value without a name is left out like the default, which also keeps the index
                // below within names. With the four names of VAlignNames, values 0 to 3 can be
                // written and 4 cannot.
                if (value == defaultValue || static_cast<size_t>(value) >= N)
                    return std::nullopt;
                return TDVStreamValue::Ident(names[static_cast<size_t>(value)]);
            },
            [set, names](A &a, const TDVStreamValue &value) {
                // The index of the matching name becomes the enumeration value, letter case
                // ignored: "DVCMIDDLE" gives index 1 of VAlignNames. A value that is no identifier
                // matches nothing and ends in the exception after the loop.
                for (size_t i = 0; i < N; ++i)
                    if (value.Type == vaIdent && value.Bytes.compare(names[i], Qt::CaseInsensitive) == 0) {
                        set(Target(a), static_cast<E>(i));
                        return;
                    }
                RaiseInvalidPropertyValue();
            });
        return *this;
    }

    // A set of option bits written as the names of its members.
    template <class O, class S, size_t N>
    FieldBinder &Set(const char *name, S O::*field, const std::array<const char *, N> &names, S defaultValue)
    {
        FList.Custom(
            name,
            [field, names, defaultValue](const A &a) -> std::optional<TDVStreamValue> {
                const S value = Target(a).*field;
                // Only the default is left out. An empty set that differs from the default is
                // still written, as a set without members, so that loading can clear the bits.
                if (value == defaultValue)
                    return std::nullopt;
                QList<QByteArray> members;
                // Bit i yields names[i]: a PrintOptions value of 5 has bits 0 and 2 set and is
                // written as dvtoHalftoneBorders and dvtoWhiteBackground. Bits from N upwards have
                // no name and are not written.
                for (size_t i = 0; i < N; ++i)
                    if ((value >> i) & 1u)
                        members.append(names[i]);
                return TDVStreamValue::Set(members);
            },
            [field, names](A &a, const TDVStreamValue &value) {
                if (value.Type != vaSet)
                    RaiseInvalidPropertyValue();
                // The bits are collected in a local variable and stored at the end, so an unknown
                // member name raises the exception before the field has changed. A name given
                // twice sets the same bit again and does no harm.
                S bits = 0;
                for (const QByteArray &member : value.SetMembers) {
                    size_t i = 0;
                    while (i < N && member.compare(names[i], Qt::CaseInsensitive) != 0)
                        ++i;
                    if (i == N)
                        RaiseInvalidPropertyValue();
                    bits = static_cast<S>(bits | (1u << i));
                }
                Target(a).*field = bits;
            });
        return *this;
    }

    // The member pointer is tied to the table class, so this can be used only in the binder of
    // TDVTableFields. A binder for cells still compiles as long as it does not call it.
    FieldBinder &Boolean(const char *name, bool TDVTableItemInfo::*field, bool defaultValue)
    {
        FList.Custom(
            name,
            [field, defaultValue](const A &a) -> std::optional<TDVStreamValue> {
                if (Target(a).*field == defaultValue)
                    return std::nullopt;
                return TDVStreamValue::Boolean(Target(a).*field);
            },
            [field](A &a, const TDVStreamValue &value) { Target(a).*field = StreamValueToBool(value); });
        return *this;
    }

    // An 8-bit text in the style sheet's code page: an 8-bit string while it is plain ASCII, else UTF-8.
    template <class Get, class Set>
    FieldBinder &TextBy(const char *name, Get get, Set set, const QByteArray &defaultValue)
    {
        FList.Custom(
            name,
            [get, defaultValue](const A &a) -> std::optional<TDVStreamValue> {
                const QByteArray &text = get(Target(a));
                if (text == defaultValue)
                    return std::nullopt;
                // The cast matters where char is signed: a byte such as 0xE9 would be negative
                // there and pass for ASCII. One byte above 127 is enough to store the whole text
                // as UTF-8.
                for (const char c : text)
                    if (static_cast<unsigned char>(c) > 127) {
                        TDVStreamValue value;
                        value.Type = vaUTF8String;
                        value.Bytes = bv::AnsiToWide(text).toUtf8();
                        return value;
                    }
                // Plain ASCII has the same bytes in either form and needs no conversion.
                return TDVStreamValue::String(text);
            },
            [set](A &a, const TDVStreamValue &value) { set(Target(a), bv::WideToAnsi(value.Text())); });
        // The setter side does not ask which string type was stored: Text() gives the value as
        // wide text, and that goes back to the 8-bit form the members use.
        return *this;
    }

    template <class O> FieldBinder &Text(const char *name, QByteArray O::*field, const QByteArray &defaultValue)
    {
        return TextBy(
            name, [field](const O &o) -> const QByteArray & { return o.*field; },
            [field](O &o, const QByteArray &value) { o.*field = value; }, defaultValue);
    }

    // Which border sides are drawn: stored only when some side is hidden.
    template <class O> FieldBinder &Borders(const char *name, TDVBooleanRect O::*field)
    {
        // The first function gives the rectangle to be filled in place while reading, the second
        // the one to write. nullptr from the second means there is nothing to store, which is the
        // case when all sides are visible.
        FList.Object(
            name, [field](A &a) -> TDVPersistent * { return &(Target(a).*field); },
            [field](const A &a) -> const TDVPersistent * {
                const TDVBooleanRect &sides = Target(a).*field;
                return sides.IsAllEqualTo(true) ? nullptr : &sides;
            });
        return *this;
    }

    // Binary data written by write (nothing when it answers nothing) and read by read.
    template <class Write, class Read> FieldBinder &Binary(const char *name, Write write, Read read)
    {
        FList.Custom(
            name,
            [write](const A &a) -> std::optional<TDVStreamValue> {
                // A missing result and an empty one differ: only std::nullopt omits the property,
                // while an empty byte array is stored as a binary value of length zero.
                std::optional<QByteArray> data = write(Target(a));
                if (!data)
                    return std::nullopt;
                return TDVStreamValue::Binary(*data);
            },
            [read](A &a, const TDVStreamValue &value) {
                // The type is checked here, before read sees the bytes. The format inside them is
                // the business of read, which reports errors by throwing.
                if (value.Type != vaBinary)
                    RaiseInvalidPropertyValue();
                read(Target(a), value.Bytes);
            });
        return *this;
    }

private:
    TDVPropertyList<A> &FList;
};

void AppendCounted(QByteArray &out, const QByteArray &bytes)
{
    // The count is little-endian on every platform, so that documents can be exchanged. A run of 7
    // bytes takes 11: 07 00 00 00 and then the bytes.
    const auto count = qToLittleEndian(static_cast<quint32>(bytes.size()));
    out.append(reinterpret_cast<const char *>(&count), sizeof count);
    out.append(bytes);
}

// The next counted run of data from position; EDVStreamError when the count reaches past the data.
QByteArray TakeCounted(const QByteArray &data, qsizetype &position)
{
    // position is moved only past bytes known to be there, which keeps the difference from
    // becoming negative in this check and the next one.
    if (data.size() - position < 4)
        throw EDVStreamError("Stream read error");
    const quint32 count = qFromLittleEndian<quint32>(data.constData() + position);
    position += 4;
    // The count is compared with what is left and not added to position. In 10 bytes of data a
    // count of 7 at position 0 leaves 6 bytes after the count, so it is refused.
    if (count > static_cast<quint64>(data.size() - position))
        throw EDVStreamError("Stream read error");
    const QByteArray bytes = data.mid(position, count);
    position += count;
    return bytes;
}

// "BackgroundImg": the graphic's class name and its stream data, each with a 32-bit count; nothing without
// a picture.
std::optional<QByteArray> BackgroundPicture(const TDVBackground *background)
{
    const TGraphic *graphic = background != nullptr ? background->GetImage() : nullptr;
    // No background, a background without an image and an empty graphic all count as no picture,
    // and the property is then not written.
    if (graphic == nullptr || graphic->Empty())
        return std::nullopt;
    QByteArray data;
    // ReadBackgroundPicture takes the two runs in this same order. It needs the class name first,
    // to create the graphic that then loads the data.
    AppendCounted(data, bv::WideToAnsi(graphic->ClassName()));
    AppendCounted(data, GraphicStreamData(*graphic));
    return data;
}

// The graphic of a "BackgroundImg" value; EDVStreamError for an unknown class or data that is no picture of it.
std::unique_ptr<TGraphic> ReadBackgroundPicture(const QByteArray &data)
{
    // Both calls of TakeCounted share this position, so the second run starts where the first
    // ended. Bytes after the second run are not looked at.
    qsizetype position = 0;
    const QByteArray className = TakeCounted(data, position);
    const QByteArray pictureData = TakeCounted(data, position);
    const TGraphicClass *graphicClass = FindGraphicClass(bv::AnsiToWide(className));
    if (graphicClass == nullptr)
        throw EDVStreamError("Class " + className.toStdString() + " not found");
    std::unique_ptr<TGraphic> graphic = NewGraphicOfClass(*graphicClass);
    if (!LoadGraphicFromData(pictureData, *graphic))
        throw EDVStreamError("Invalid picture data");
    return graphic;
}

// The table's picture and picture style live in a background object that exists only while one is set.
TDVBackground &TableBackground(TDVTableItemInfo &table)
{
    // Creates the object on first use. Callers that may have left it without content follow up
    // with DropEmptyBackground, so that a table without a background keeps a null pointer.
    if (table.Background == nullptr)
        table.Background = std::make_unique<TDVBackground>(false);
    return *table.Background;
}

void DropEmptyBackground(TDVTableItemInfo &table)
{
    if (table.Background != nullptr && table.Background->IsEmpty())
        table.Background.reset();
}

// The content of a new cell: nothing, or one empty text item of text style 0 and paragraph style 0.
bool HasDefaultContent(const TCustomDVData &content)
{
    // This has to come before GetItem(0), which needs an item to exist.
    if (content.GetItemCount() == 0)
        return true;
    const TCustomDVItemInfo *item = content.GetItem(0);
    // Any difference makes the content worth storing: a single empty item in paragraph style 1 is
    // not default content, as the style would be lost otherwise.
    return content.GetItemCount() == 1 && item->StyleNo == 0 && item->ParaNo == 0 &&
           content.GetItemTextRaw(0).isEmpty();
}

std::optional<QByteArray> CellContent(const TDVTableCellData &cell)
{
    // A cell being edited in place lends its items to its editor meanwhile: they are written from there.
    if (HasDefaultContent(*const_cast<TDVTableCellData &>(cell).GetContentData()))
        return std::nullopt;
    // The content becomes a complete DVF block of its own inside the property value. Tables within
    // the cell are therefore saved through their own item records in that block.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    WriteDVFBlock(const_cast<TDVTableCellData &>(cell), buffer);
    return data;
}

// The data is taken by value because QBuffer works on a modifiable byte array that has to stay
// alive while it is read.
void ReadCellContent(TDVTableCellData &cell, QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (!ReadDVFBlock(cell, buffer))
        throw EDVStreamError("Invalid DVF format");
}

} // namespace

const TDVPropertyTable *TDVTableFields::PropertyTable() const
{
    using T = TDVTableItemInfo;
    // Built on the first call and shared by all tables from then on. That is why the registered
    // functions receive the fields object as an argument: one captured here would tie the table to
    // a single object.
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVTableFields> list;
        // Each default given here has to equal the value a newly created table holds. A
        // BorderVSpacing of 2 is not written, so if new tables started with 3, a saved 2 would
        // come back as 3.
        FieldBinder<TDVTableFields>(list)
            .Set("Options", &T::Options, OptionNames, DVDefaultTableOptions)
            .Set("PrintOptions", &T::PrintOptions, PrintOptionNames, DVDefaultTablePrintOptions)
            .Number("BestWidth", &T::BestWidth, 0)
            .Color("Color", &T::Color, bv::clWindow)
            .EnumBy<TDVItemBackgroundStyle>(
                "BackgroundStyle",
                [](const T &t) { return t.Background != nullptr ? t.Background->GetItemBackgroundStyle() : dvbsColor; },
                [](T &t, TDVItemBackgroundStyle style) {
                    // Setting a style may create the background object, and it is dropped again
                    // when it is still empty afterwards. The getter answers dvbsColor for a table
                    // without one, which is the default and is not written.
                    TableBackground(t).SetItemBackgroundStyle(style);
                    DropEmptyBackground(t);
                },
                BackgroundStyleNames, dvbsColor)
            .Number("HeadingRowCount", &T::HeadingRowCount, 0)
            .Text("TextRowSeparator", &T::TextRowSeparator, "\r\n")
            .Text("TextColSeparator", &T::TextColSeparator, "\r\n")
            .Number("BorderWidth", &T::BorderWidth, 0)
            .Color("BorderColor", &T::BorderColor, bv::clWindowText)
            .Color("BorderLightColor", &T::BorderLightColor, bv::clBtnHighlight)
            .Enum("BorderStyle", &T::BorderStyle, BorderStyleNames, dvtbRaised)
            .Number("BorderVSpacing", &T::BorderVSpacing, 2)
            .Number("BorderHSpacing", &T::BorderHSpacing, 2)
            .Borders("VisibleBorders", &T::VisibleBorders)
            .Number("CellBorderWidth", &T::CellBorderWidth, 0)
            .Color("CellBorderColor", &T::CellBorderColor, bv::clWindowText)
            .Color("CellBorderLightColor", &T::CellBorderLightColor, bv::clBtnHighlight)
            .Number("CellPadding", &T::CellPadding, 1)
            .Enum("CellBorderStyle", &T::CellBorderStyle, BorderStyleNames, dvtbLowered)
            .Number("VRuleWidth", &T::VRuleWidth, 0)
            .Color("VRuleColor", &T::VRuleColor, bv::clWindowText)
            .Number("HRuleWidth", &T::HRuleWidth, 0)
            .Color("HRuleColor", &T::HRuleColor, bv::clWindowText)
            .Number("CellVSpacing", &T::CellVSpacing, 2)
            .Number("CellHSpacing", &T::CellHSpacing, 2)
            .Boolean("VOutermostRule", &T::VOutermostRule, false)
            .Boolean("HOutermostRule", &T::HOutermostRule, false)
            .Binary(
                "BackgroundImg", [](const T &t) { return BackgroundPicture(t.Background.get()); },
                [](T &t, const QByteArray &data) {
                    // The picture is decoded before the background is touched: when this throws,
                    // the table keeps the background it had and no empty object is created.
                    const std::unique_ptr<TGraphic> graphic = ReadBackgroundPicture(data);
                    TableBackground(t).SetImage(*graphic, dvpaDoNothing, nullptr);
                    DropEmptyBackground(t);
                });
        return TDVPropertyTable(nullptr, list.Take());
    }();
    return &table;
}

const TDVPropertyTable *TDVCellFields::PropertyTable() const
{
    using C = TDVTableCellData;
    // Works like the table's list above, with a cell behind the fields. Colour, background style,
    // hint and picture go through the cell's methods, as the cell keeps them behind accessors,
    // while the other members are bound directly. The defaults again have to be those of a new
    // cell. This matters for "Data" too: a cell with default content stores no such value and
    // keeps the content it was created with.
    static const TDVPropertyTable table = [] {
        TDVPropertyList<TDVCellFields> list;
        FieldBinder<TDVCellFields>(list)
            .Number<bv::TColor>(
                "Color", [](const C &c) { return c.Color; }, [](C &c, bv::TColor color) { c.SetColor(color); },
                bv::clNone, ColorIdents())
            .Color("BorderColor", &C::BorderColor, bv::clNone)
            .Color("BorderLightColor", &C::BorderLightColor, bv::clNone)
            .Number("BestWidth", &C::BestWidth, 0)
            .Number("BestHeight", &C::BestHeight, 0)
            .Borders("VisibleBorders", &C::VisibleBorders)
            .Enum("VAlign", &C::VAlign, VAlignNames, dvcVDefault)
            .EnumBy<TDVItemBackgroundStyle>(
                "BackgroundStyle", [](const C &c) { return c.GetBackgroundStyle(); },
                [](C &c, TDVItemBackgroundStyle style) { c.SetBackgroundStyle(style); }, BackgroundStyleNames,
                dvbsColor)
            .TextBy(
                "BackgroundImageFileName", [](const C &c) -> const QByteArray & { return c.BackgroundImageFileName(); },
                [](C &c, const QByteArray &name) { c.SetBackgroundImageFileName(name); }, QByteArray())
            .TextBy(
                "Hint", [](const C &c) -> const QByteArray & { return c.Hint(); },
                [](C &c, const QByteArray &hint) { c.SetHint(hint); }, QByteArray())
            .Binary("Data", CellContent, ReadCellContent)
            .Binary(
                "BackgroundImg", [](const C &c) { return BackgroundPicture(c.Background()); },
                [](C &c, const QByteArray &data) { c.SetBackgroundImage(ReadBackgroundPicture(data).get()); });
        return TDVPropertyTable(nullptr, list.Take());
    }();
    return &table;
}

} // namespace dv
