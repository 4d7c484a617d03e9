#include "tools/file_dump/record_json.h"

#include "base/code_page.h"

#include <span>

namespace bvinspect {

namespace {

template <int N> TJson TextJson(const bv::ShortString<N> &field)
{
    return TJson(field.text());
}

template <typename Value> TJson ArrayJson(std::span<const Value> values)
{
    TJson array = TJson::Array();
    for (const Value &value : values) {
        if constexpr (std::is_integral_v<Value>)
            array.Append(TJson(std::int64_t(value)));
        else
            array.Append(TextJson(value));
    }
    return array;
}

} // namespace

TJson AnsiJson(const QByteArray &text)
{
    return TJson(bv::AnsiToWide(text));
}

TJson HexJson(const QByteArray &bytes)
{
    return TJson(QString::fromLatin1(bytes.toHex()));
}

TJson FolderJson(const bv::TFolderNodeData &folder)
{
    return TJson::Object()
        .Add("Expanded", folder.Expanded)
        .Add("FolderId", folder.FolderId)
        .Add("Reserved8", folder.Reserved8)
        .Add("Name", TextJson(folder.Name))
        .Add("Level", folder.Level)
        .Add("ItemCount", folder.ItemCount)
        .Add("Reserved104", ArrayJson<std::int32_t>(folder.Reserved104))
        .Add("FlagMarker", folder.FlagMarker)
        .Add("FolderIcon", folder.FolderIcon)
        .Add("Reserved120", ArrayJson<std::int32_t>(folder.Reserved120))
        .Add("TextColor", folder.TextColor);
}

TJson ItemJson(const bv::TItem &item)
{
    const bv::TItemNodeData &d = item.Data;
    return TJson::Object()
        .Add("Selected", d.Selected)
        .Add("Reserved4", d.Reserved4)
        .Add("ItemType", d.ItemType)
        .Add("Description", TextJson(d.Description))
        .Add("Reserved141", TextJson(d.Reserved141))
        .Add("FieldA", TextJson(d.FieldA))
        .Add("FieldB", TextJson(d.FieldB))
        .Add("FieldC", TextJson(d.FieldC))
        .Add("DateAdded", d.DateAdded)
        .Add("ExpiryDate", d.ExpiryDate)
        .Add("Reserved1184", d.Reserved1184)
        .Add("FieldD", TextJson(d.FieldD))
        .Add("FieldE", TextJson(d.FieldE))
        .Add("FieldF", TextJson(d.FieldF))
        .Add("FieldG", TextJson(d.FieldG))
        .Add("FieldH", TextJson(d.FieldH))
        .Add("FieldI", TextJson(d.FieldI))
        .Add("Reserved2724", ArrayJson<bv::ShortString<128>>(d.Reserved2724))
        .Add("Reserved3240", ArrayJson<std::int32_t>(d.Reserved3240))
        .Add("HotMark", d.HotMark)
        .Add("Reserved3304", ArrayJson<std::int32_t>(d.Reserved3304))
        .Add("Notes", AnsiJson(item.Notes))
        .Add("SecondText", AnsiJson(item.SecondText));
}

TJson UserJson(const bv::TUserRecord &user)
{
    return TJson::Object()
        .Add("Flags", user.Flags)
        .Add("Reserved4", user.Reserved4)
        .Add("UserName", TextJson(user.UserName))
        .Add("Password", TextJson(user.Password))
        .Add("Reserved329", TextJson(user.Reserved329))
        .Add("LastLogin", user.LastLogin)
        .Add("LastLogoff", user.LastLogoff)
        .Add("LoginTime", user.LoginTime)
        .Add("Reserved488", user.Reserved488);
}

} // namespace bvinspect
