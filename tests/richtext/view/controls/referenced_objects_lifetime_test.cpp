// A view refers to a style sheet it does not own, and the sheet's list levels, bullets and hot spots to image
// lists they do not own. When the host destroys one of them while a document shows it, the view keeps
// working: the view forgets a destroyed sheet, and every list level, bullet and hot spot forgets a destroyed
// image list.

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/html_font_writer.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dv {
namespace {

struct ViewKind
{
    const char *Name;
    std::function<std::unique_ptr<TCustomDocView>()> Make;
};

const ViewKind kViewKinds[] = {
    {"view", [] { return std::make_unique<TDocView>(); }},
    {"editor", [] { return std::make_unique<TDocViewEdit>(); }},
};

class ReferencedObjectsLifetimeTest : public ::testing::Test
{
protected:
    ReferencedObjectsLifetimeTest()
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FSavedPPI = ScreenPPIOverride;
        ScreenPPIOverride = 96;
    }
    ~ReferencedObjectsLifetimeTest() override { ScreenPPIOverride = FSavedPPI; }

    // A shown view of kind showing sheet, filled by fill and formatted.
    static std::unique_ptr<TCustomDocView> ShowView(const ViewKind &kind, TDVStyle *sheet,
                                                    const std::function<void(TDocViewDVData &)> &fill)
    {
        std::unique_ptr<TCustomDocView> view = kind.Make();
        view->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        view->SetStyle(sheet);
        fill(view->DVData());
        view->resize(200, 120);
        view->show();
        view->HandleNeeded();
        QApplication::processEvents();
        view->Format();
        return view;
    }

    static QImage Paint(TCustomDocView &view)
    {
        QPixmap pixmap(view.size());
        view.render(&pixmap);
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }

    static int CountPixels(const QImage &image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour ? 1 : 0;
        return count;
    }

private:
    int FSavedPPI = 0;
};

void AddLines(TDocViewDVData &data)
{
    for (const char *text : {"first line", "second line", "third line"})
        data.AddTextItem(text, 0, 0);
}

TEST_F(ReferencedObjectsLifetimeTest, AViewForgetsADestroyedStyleSheetAndPaintsWithout)
{
    for (const ViewKind &kind : kViewKinds) {
        SCOPED_TRACE(kind.Name);
        auto sheet = std::make_unique<TDVStyle>();
        auto other = std::make_unique<TDVStyle>();
        std::unique_ptr<TCustomDocView> view = ShowView(kind, sheet.get(), AddLines);
        bool documentPainted = false;
        view->OnPaint = [&](TCustomDocView *, bv::platform::Canvas &, bool prepaint) {
            documentPainted = documentPainted || !prepaint;
        };
        Paint(*view);
        ASSERT_TRUE(documentPainted);

        // A sheet the view no longer shows goes without touching the view.
        view->SetStyle(other.get());
        sheet.reset();
        EXPECT_EQ(view->Style(), other.get());

        other.reset();
        ASSERT_EQ(view->Style(), nullptr);
        documentPainted = false;
        view->SetColor(0x00FFFF);
        const QImage message = Paint(*view);
        EXPECT_FALSE(documentPainted);
        EXPECT_GT(CountPixels(message, qRgb(255, 255, 0)), 100 * 60);

        // A new sheet shows the document again; the view then goes first without harm to the sheet.
        auto third = std::make_unique<TDVStyle>();
        view->SetStyle(third.get());
        view->Format();
        Paint(*view);
        EXPECT_TRUE(documentPainted);
        view.reset();
        third.reset();
    }
}

// Two sheets show 8 x 8 red bullets from one image list, and one of them also green bullets from another
// list; the red list is destroyed while both views show their lists.
TEST_F(ReferencedObjectsLifetimeTest, ADestroyedImageListLeavesEveryListLevelOfEverySheet)
{
    for (const ViewKind &kind : kViewKinds) {
        SCOPED_TRACE(kind.Name);
        auto red = std::make_unique<TCustomImageList>(8, 8);
        TCustomImageList green(8, 8);
        QImage square(8, 8, QImage::Format_ARGB32);
        square.fill(Qt::red);
        red->Add(square);
        square.fill(Qt::green);
        green.Add(square);

        TDVStyle first;
        TDVStyle second;
        for (TDVStyle *sheet : {&first, &second}) {
            sheet->ListStyles().Clear();
            TDVListInfo &list = *sheet->ListStyles().Add();
            for (int level = 0; level < 2; ++level) {
                TDVListLevel &added = *list.Levels.Add();
                added.SetListType(dvlstImageList);
                added.SetImageList(red.get());
                added.SetLeftIndent(20);
            }
        }
        TDVListLevel &kept = *second.ListStyles().Add()->Levels.Add();
        kept.SetListType(dvlstImageList);
        kept.SetImageList(&green);
        kept.SetLeftIndent(20);

        const auto bullets = [](int listNo) {
            return [listNo](TDocViewDVData &data) {
                for (int level : {0, 1}) {
                    data.AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&data, listNo, level, 1, false));
                    data.AddMarkerToList(data.GetItemCount() - 1);
                    data.AddTextItem("item", 0, -1);
                }
            };
        };
        std::unique_ptr<TCustomDocView> firstView = ShowView(kind, &first, bullets(0));
        std::unique_ptr<TCustomDocView> secondView = ShowView(kind, &second, [&](TDocViewDVData &data) {
            bullets(0)(data);
            bullets(1)(data);
        });
        ASSERT_GT(CountPixels(Paint(*firstView), qRgb(255, 0, 0)), 0);
        ASSERT_GT(CountPixels(Paint(*secondView), qRgb(0, 255, 0)), 0);

        red.reset();
        for (TDVStyle *sheet : {&first, &second})
            for (int level = 0; level < 2; ++level)
                EXPECT_EQ(sheet->ListStyles()[0]->Levels[level]->ImageList(), nullptr);
        EXPECT_EQ(kept.ImageList(), &green);
        EXPECT_EQ(CountPixels(Paint(*firstView), qRgb(255, 0, 0)), 0);
        const QImage shown = Paint(*secondView);
        EXPECT_EQ(CountPixels(shown, qRgb(255, 0, 0)), 0);
        EXPECT_GT(CountPixels(shown, qRgb(0, 255, 0)), 0);
    }
}

// Bullets and hot spots show images of a list the host owns, in the document and in the editor's undo
// history. The host destroys the list: they are left with no list, paint nothing, and save as items without a
// list, which the reader takes back as such.
TEST_F(ReferencedObjectsLifetimeTest, ADestroyedImageListLeavesEveryBulletAndHotSpot)
{
    auto red = std::make_unique<TCustomImageList>(8, 8);
    red->Tag = 7;
    QImage square(8, 8, QImage::Format_ARGB32);
    square.fill(Qt::red);
    red->Add(square);
    red->Add(square);
    TDVStyle sheet;
    TCustomImageList *offered = red.get();
    const auto fill = [&](TDocViewDVData &data) {
        auto bullet = std::make_unique<TDVBulletItemInfo>(&data);
        bullet->ImageList = red.get();
        data.AddItem("bullet", std::move(bullet));
        auto hotspot = std::make_unique<TDVHotspotItemInfo>(&data);
        hotspot->ImageList = red.get();
        hotspot->HotImageIndex = 1;
        hotspot->ParaNo = -1;
        data.AddItem("hotspot", std::move(hotspot));
        auto deleted = std::make_unique<TDVBulletItemInfo>(&data);
        deleted->ImageList = red.get();
        deleted->ParaNo = -1;
        data.AddItem("deleted", std::move(deleted));
        data.AddTextItem("text", 0, -1);
    };
    std::unique_ptr<TCustomDocView> view = ShowView(kViewKinds[1], &sheet, fill);
    auto &editor = static_cast<TDocViewEdit &>(*view);
    editor.OnDVFImageListNeeded = [&](TCustomDocView *, int, TCustomImageList *&list) { list = offered; };
    ASSERT_GT(CountPixels(Paint(*view), qRgb(255, 0, 0)), 0);
    // The third bullet goes into the undo history.
    editor.SetSelectionBounds(2, 0, 2, 1);
    editor.DeleteSelection();
    ASSERT_EQ(view->ItemCount(), 3);

    red.reset();
    offered = nullptr;
    for (int itemNo : {0, 1})
        EXPECT_EQ(static_cast<TDVBulletItemInfo *>(view->GetItem(itemNo))->ImageList, nullptr);
    EXPECT_EQ(CountPixels(Paint(*view), qRgb(255, 0, 0)), 0);
    editor.Undo();
    ASSERT_EQ(view->ItemCount(), 4);
    EXPECT_EQ(static_cast<TDVBulletItemInfo *>(view->GetItem(2))->ImageList, nullptr);
    view->Format();
    EXPECT_EQ(CountPixels(Paint(*view), qRgb(255, 0, 0)), 0);

    QByteArray dvf;
    QBuffer dvfBuffer(&dvf);
    dvfBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(view->SaveDVFToStream(dvfBuffer, false));
    QByteArray rtf;
    QBuffer rtfBuffer(&rtf);
    rtfBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(view->SaveRTFToStream(rtfBuffer, false));
    EXPECT_FALSE(rtf.contains("\\pict")) << "no picture of a list that is gone";
    QByteArray html;
    QBuffer htmlBuffer(&html);
    htmlBuffer.open(QIODevice::WriteOnly);
    TDVHTMLSaveContext context;
    TDVHTMLPageSettings settings;
    ASSERT_TRUE(SaveHTMLToStream(view->DVData(), htmlBuffer, settings, context));
    EXPECT_FALSE(html.contains("<img")) << "no picture of a list that is gone";

    // Read back, they are items whose list the host does not give, which the reader leaves out: the host is
    // asked for the list of tag 0, not of the destroyed list's tag.
    std::vector<int> asked;
    editor.OnDVFImageListNeeded = [&](TCustomDocView *, int tag, TCustomImageList *&list) {
        asked.push_back(tag);
        list = nullptr;
    };
    dvfBuffer.close();
    dvfBuffer.open(QIODevice::ReadOnly);
    view->Clear();
    ASSERT_TRUE(view->LoadDVFFromStream(dvfBuffer));
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(view->DVData().GetItemTextRaw(0), "text");
}

} // namespace
} // namespace dv
