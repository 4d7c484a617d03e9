#pragma once

#include "writer_test_document.h"

#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/writers/html_css_writer.h"
#include "richtext/model/writers/html_font_writer.h"

#include <QBuffer>

#include <map>

namespace dv::testing {

// A writer document whose HTML hooks answer from fields the test sets; the paragraph hook, when switched on,
// marks every paragraph start "[+n]" and end "[-n]" with the item index it is called for.
class HTMLDocument : public WriterDocument
{
public:
    std::map<int, QByteArray> Extras;
    bool MarkParagraphs = false;
    // When not empty the host saves every picture itself at this location.
    QByteArray HostImageLocation;

    void GetHTMLExtra(int area, int, QByteArray &code) override
    {
        const auto found = Extras.find(area);
        code = found != Extras.end() ? found->second : QByteArray();
    }
    void GetParaHTML(TCustomDVData *, int itemNo, QByteArray &code, bool, bool opening) override
    {
        code = MarkParagraphs ? (opening ? "[+" : "[-") + QByteArray::number(itemNo) + ']' : QByteArray();
    }
    void SaveImage(const TGraphic &, int, const QByteArray &, const QByteArray &, int &, QByteArray &location,
                   bool &doDefault) override
    {
        doDefault = HostImageLocation.isEmpty();
        location = HostImageLocation;
    }

    // A list style whose first level is numbered (decimal) and second a bullet.
    void AddNumberedList()
    {
        TDVListInfo &list = *Style.ListStyles().Add();
        TDVListLevel &numbers = *list.Levels.Add();
        numbers.SetListType(dvlstDecimal);
        numbers.SetFormatString("%0:s.");
        TDVListLevel &bullets = *list.Levels.Add();
        bullets.SetListType(dvlstBullet);
        bullets.SetFormatString("*");
    }
    void AddMarker(int listNo, int level, int paraNo = 0)
    {
        auto marker = std::make_unique<TDVMarkerItemInfo>(this, listNo, level, 1, false);
        marker->ParaNo = paraNo;
        AddItem("", std::move(marker));
        AddMarkerToList(GetItemCount() - 1);
    }
};

enum class HTMLDialect { FontTags, CSS };

// The page written in the dialect; the write must succeed.
inline QByteArray WriteHTML(HTMLDialect dialect, HTMLDocument &document, uint16_t options,
                            const TDVHTMLPageSettings &page = {}, TDVHTMLSaveContext *context = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    TDVHTMLSaveContext own;
    TDVHTMLSaveContext &used = context != nullptr ? *context : own;
    used.Options = options;
    const bool written = dialect == HTMLDialect::FontTags ? SaveHTMLToStream(document, buffer, page, used)
                                                          : SaveHTMLToStreamEx(document, buffer, page, used);
    EXPECT_TRUE(written);
    return data;
}

} // namespace dv::testing
