/*
 * Exercises TDVControlItemInfo, the item that holds a control in a document, with a fake control
 * and a fake document around it. The tests build an item, call it, and read the effects from the
 * fake or from the actions and warnings the document has recorded. Records are checked in a round
 * trip: saved into bytes, split into lines, compared, then read into a fresh item that gets its
 * control through one of two global hooks. Those hooks outlive a test, so they are set just before
 * the read and cleared after it.
 */
#include "kinds_test_document.h"

#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/page_split.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::FakeControl;
using testing::KindsDocument;
using testing::Lines;

// Keeps a plain pointer to the fake beside the item that owns it, so that a test can still look at
// the control once ownership has moved. Control is usable as long as Item holds it.
struct ControlItem
{
    FakeControl *Control;
    std::unique_ptr<TDVControlItemInfo> Item;
};

// The raw pointer is taken before the move, because the unique pointer is empty afterwards. Sizes
// in the tests start from this fake: 40 x 20 pixels with a spacing of 1 on every side make an item
// of 42 x 22.
ControlItem MakeControlItem()
{
    auto control = std::make_unique<FakeControl>();
    FakeControl *raw = control.get();
    return {raw, std::make_unique<TDVControlItemInfo>(nullptr, std::move(control), 0)};
}

// Saves the item's record into memory. The name "edit" becomes the record's second line, and the
// document's DVFOptions decide whether the control's body is written as well.
QByteArray SavedRecord(const TDVControlItemInfo &item, TCustomDVData &document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Item number 3: the control actions around the body report it.
    item.SaveDVF(buffer, &document, 3, 0, "edit", -1, false);
    return data;
}

TEST(TDVControlItemInfo, SizesAndQuestions)
{
    auto [control, item] = MakeControlItem();
    EXPECT_EQ(item->StyleNo, dvsComponent);
    EXPECT_EQ(item->GetImageWidth(nullptr), 40);
    EXPECT_EQ(item->GetWidth(), 42);
    EXPECT_EQ(item->GetHeight(), 22);
    EXPECT_TRUE(item->GetBoolProperty(dvbpValid));
    // An item made without a control can still be asked, and answers that it is not valid.
    EXPECT_FALSE(TDVControlItemInfo(nullptr).GetBoolProperty(dvbpValid));
    for (int code : {dvbpClickSelect, dvbpImmediateControlOwner, dvbpResizeHandlesOutside})
        EXPECT_TRUE(item->GetBoolProperty(code)) << code;
    EXPECT_FALSE(item->GetBoolProperty(dvbpResizable));
    item->Resizable = true;
    EXPECT_TRUE(item->GetBoolProperty(dvbpResizable));
    EXPECT_FALSE(item->GetBoolPropertyEx(dvbpAllowsFocus, nullptr));
    // The item asks its control at the moment of the question, so the answer changes as soon as
    // the fake becomes focusable.
    control->Focusable = true;
    EXPECT_TRUE(item->GetBoolPropertyEx(dvbpAllowsFocus, nullptr));
    item->Focus();
    EXPECT_TRUE(control->Focused);
    EXPECT_FALSE(item->GetBoolPropertyEx(dvbpXORFocus, nullptr));
    EXPECT_EQ(item->GetMinWidth(nullptr, nullptr, nullptr), 42);
}

// From 1 to 100 the percentage sets the width of the draw item, and the control gets that less
// twice the spacing: 200 x 50 % = 100, then 100 - 2 = 98. Other values leave the control at 40.
// Even so, 150 and -5 switch resizing off and lower the minimum width to 20, since those two
// answers depend on the value being non-zero, not on its range.
TEST(TDVControlItemInfo, PercentWidthOutsideOneToHundredIsAFixedWidth)
{
    struct Case
    {
        int Percent;
        bool ActualPrintSize;
        int ControlWidth;
        int DrawWidth;
    };
    // Available width 200, spacing 1: 50 % gives a 100-pixel draw item and a 98-pixel control.
    for (const Case &c : {Case{0, false, 40, 7}, Case{50, true, 98, 100}, Case{100, true, 198, 200},
                          Case{150, false, 40, 7}, Case{-5, false, 40, 7}}) {
        auto [control, item] = MakeControlItem();
        item->PercentWidth = c.Percent;
        item->Resizable = true;
        EXPECT_EQ(item->GetBoolPropertyEx(dvbpActualPrintSize, nullptr), c.ActualPrintSize) << c.Percent;
        EXPECT_EQ(item->GetBoolProperty(dvbpResizable), c.Percent == 0) << c.Percent;
        EXPECT_EQ(item->GetMinWidth(nullptr, nullptr, nullptr), c.Percent != 0 ? 20 : 42) << c.Percent;
        // The draw item starts 7 wide, which the fixed-width cases must leave alone. Descent and
        // shift start at -1 so that a value left unwritten would show.
        TDVDrawLineInfo drawItem(0, 0, 7, 7, 0, false);
        int descent = -1;
        int shift = -1;
        item->UpdateSize(200, drawItem, 0, 0, descent, shift, nullptr, nullptr, nullptr, false);
        EXPECT_EQ(shift, 0);
        EXPECT_EQ(descent, 1);
        EXPECT_EQ(control->W, c.ControlWidth) << c.Percent;
        EXPECT_EQ(drawItem.Width, c.DrawWidth) << c.Percent;
    }
    // Keeping control sizes leaves the control's width alone; the device scales the height.
    auto [control, item] = MakeControlItem();
    item->PercentWidth = 50;
    TDVDeviceResolution printer;
    // At 192 dots per inch the item's height of 22 doubles to 44 and its descent of 1 to 2.
    printer.DevicePpiY = 192;
    TDVDrawLineInfo drawItem;
    int descent = 0;
    int shift = 0;
    item->UpdateSize(200, drawItem, 0, 0, descent, shift, &printer, nullptr, nullptr, true);
    EXPECT_EQ(control->W, 40);
    EXPECT_EQ(drawItem.Height, 44);
    EXPECT_EQ(descent, 2);
}

TEST(TDVControlItemInfo, FollowsTheDocumentItEntersAndLeaves)
{
    KindsDocument document;
    auto [control, item] = MakeControlItem();
    QByteArray text;
    item->Inserting(&document, text, false);
    EXPECT_FALSE(control->Shown);
    EXPECT_EQ(control->Parent, &document.ParentControl);
    // With true as the last argument the control is taken off its parent, although the same
    // document is passed.
    item->Inserting(&document, text, true);
    EXPECT_EQ(control->Parent, nullptr);

    item->Spacing = 3;
    item->Inserting(&document, text, false);
    // Spacing shifts the control inside the item: 10 + 3 = 13 across and 200 + 3 = 203 down. The
    // vertical place is kept in the tag, and the control's top is then taken from it.
    item->MoveTo(10, 200);
    EXPECT_EQ(control->Left, 13);
    EXPECT_EQ(control->TagValue, 203);
    EXPECT_EQ(control->TopFromTagCalls, 1);
    EXPECT_TRUE(control->Shown);
    // With false as the last argument the top is not taken from the tag again, so the count stays
    // at 1.
    item->PlaceControl(0, 0, false);
    EXPECT_EQ(control->TopFromTagCalls, 1);

    document.AddText("a");
    // Going to undo detaches the control and coming back attaches it. Both steps reach the
    // document with the item number passed here.
    item->BeforeMoveToUndo(0, &document);
    EXPECT_EQ(control->Parent, nullptr);
    item->AfterMoveFromUndo(0, &document);
    EXPECT_EQ(control->Parent, &document.ParentControl);
    EXPECT_EQ(document.ControlActions, (std::vector<std::pair<int, int>>{{dvcaMoveToUndo, 0}, {dvcaMoveFromUndo, 0}}));
    EXPECT_TRUE(item->OwnsControl(&control->Widget));
    EXPECT_FALSE(item->OwnsControl(&document.ParentControl));
}

TEST(TDVControlItemInfo, PaintsFramesOnlyWhileShownAndPrintsItsImage)
{
    auto [control, item] = MakeControlItem();
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    EXPECT_TRUE(item->PrintToBitmap(bitmap, false, nullptr, dvcmColor, -1, nullptr));
    // The bitmap grows to the control's size.
    EXPECT_EQ(bitmap.size(), QSize(40, 20));
    EXPECT_EQ(bitmap.pixelColor(39, 19), QColor(Qt::blue));
    // A larger bitmap shows the image centred.
    QImage large(60, 30, QImage::Format_RGB32);
    large.fill(Qt::white);
    EXPECT_TRUE(item->PrintToBitmap(large, false, nullptr, dvcmColor, -1, nullptr));
    // The spare 20 x 10 pixels are halved, so the 40 x 20 image begins at (10, 5) and ends at (49,
    // 24).
    EXPECT_EQ(large.pixelColor(9, 4), QColor(Qt::white));
    EXPECT_EQ(large.pixelColor(10, 5), QColor(Qt::blue));
    EXPECT_EQ(large.pixelColor(49, 24), QColor(Qt::blue));
    // A hidden control gives no printed image, and the false result tells the caller so.
    item->SetVisible(false);
    EXPECT_FALSE(item->PrintToBitmap(large, false, nullptr, dvcmColor, -1, nullptr));
}

TEST(TDVControlItemInfo, HiddenControlWritesOneMoreLineAndReadsBackHidden)
{
    KindsDocument document;
    auto [control, item] = MakeControlItem();
    const int shownCount = item->GetDVFExtraPropertyCount();
    item->SetVisible(false);
    item->Resizable = true;
    item->MinHeightOnPage = 9;
    // The hidden state, the resizable flag and the minimum height add one line each. The 4 in the
    // record's header counts the lines after it: the name and these three.
    EXPECT_EQ(item->GetDVFExtraPropertyCount(), shownCount + 3);
    const auto lines = Lines(SavedRecord(*item, document));
    EXPECT_EQ(lines,
              (std::vector<QByteArray>{"-5 4 0 0 1 0 0", "edit", "minheightonpage=9", "resizable=1", "visible=0"}));

    // Without a body the host supplies the control by name.
    auto supplied = std::make_unique<FakeControl>();
    document.NeededControl = &supplied->Widget;
    FakeControl *wrapped = supplied.get();
    // Gives the control away when asked for the widget the document named. The raw pointer is
    // needed because the unique pointer is empty after that.
    ItemControlWrapHook = [&](QObject *object) -> std::unique_ptr<TDVItemControl> {
        return object == &wrapped->Widget ? std::move(supplied) : nullptr;
    };
    TDVControlItemInfo read(nullptr);
    ASSERT_TRUE(testing::ReadRecord(read, document, lines, dvfrtNoBody));
    // The hook refers to locals of this test, so it is cleared once the record has been read.
    ItemControlWrapHook = nullptr;
    EXPECT_EQ(read.GetControl(), wrapped);
    EXPECT_FALSE(read.GetVisible());
    EXPECT_TRUE(read.Resizable);
    EXPECT_EQ(read.MinHeightOnPage, 9);
    EXPECT_EQ(wrapped->Parent, &document.ParentControl);
    EXPECT_FALSE(wrapped->Shown);
}

TEST(TDVControlItemInfo, PercentWidthIsWrittenAndReadBackSoACopyKeepsItsShareOfTheWidth)
{
    KindsDocument document;
    // A percentage outside 1 to 100 writes no line and reads back as 0: for 150 the header counts
    // just the name, for 50 it counts two lines.
    const struct
    {
        int32_t PercentWidth;
        std::vector<QByteArray> Lines;
        int32_t ReadBack;
    } cases[] = {{50, {"-5 2 0 0 1 0 0", "edit", "percentwidth=50"}, 50},
                 {100, {"-5 2 0 0 1 0 0", "edit", "percentwidth=100"}, 100},
                 {0, {"-5 1 0 0 1 0 0", "edit"}, 0},
                 {150, {"-5 1 0 0 1 0 0", "edit"}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.PercentWidth);
        auto [control, item] = MakeControlItem();
        item->PercentWidth = c.PercentWidth;
        const auto lines = Lines(SavedRecord(*item, document));
        EXPECT_EQ(lines, c.Lines);
        // Each pass needs a fresh control, because the item that reads the record takes it over
        // and destroys it at the end of the pass.
        auto body = std::make_unique<FakeControl>();
        document.NeededControl = &body->Widget;
        FakeControl *wrapped = body.get();
        ItemControlWrapHook = [&](QObject *object) -> std::unique_ptr<TDVItemControl> {
            return object == &wrapped->Widget ? std::move(body) : nullptr;
        };
        TDVControlItemInfo read(nullptr);
        ASSERT_TRUE(testing::ReadRecord(read, document, lines, dvfrtNoBody));
        ItemControlWrapHook = nullptr;
        EXPECT_EQ(read.PercentWidth, c.ReadBack);
    }
}

TEST(TDVControlItemInfo, NativeRecordWithBodyMakesTheControlOfItsClass)
{
    KindsDocument document;
    document.DVFOptions = dvfoSaveControlsBody;
    auto [control, item] = MakeControlItem();
    // A width other than the fake's usual 40 shows that the value read below came from the saved
    // body.
    control->W = 77;
    const auto lines = Lines(SavedRecord(*item, document));
    ASSERT_EQ(lines.size(), 4u);
    // Three lines follow the header: name, class and body. The fifth number is 0 for a text body,
    // where the records without a body have 1.
    EXPECT_EQ(lines[0], "-5 3 0 0 0 0 0");
    EXPECT_EQ(lines[2], "TFakeEdit");
    EXPECT_EQ(lines[3], "3737");
    EXPECT_EQ(document.ControlActions,
              (std::vector<std::pair<int, int>>{{dvcaBeforeDVFSave, 3}, {dvcaAfterDVFSave, 3}}));

    // The class name in the record selects the control to make, and a null result stands for a
    // class that is not known.
    ItemControlClassHook = [](const QString &name) -> std::unique_ptr<TDVItemControl> {
        return name == "TFakeEdit" ? std::make_unique<FakeControl>() : nullptr;
    };
    TDVControlItemInfo read(nullptr);
    EXPECT_TRUE(testing::ReadRecord(read, document, lines, dvfrtText));
    ASSERT_NE(read.GetControl(), nullptr);
    EXPECT_EQ(read.GetControl()->Width(), 77);
    EXPECT_EQ(document.Warnings, 0);

    // An unknown class: warning 2, and the read fails unless unknown controls are ignored.
    auto unknown = lines;
    unknown[2] = "TNoSuchControl";
    TDVControlItemInfo failed(nullptr);
    EXPECT_FALSE(testing::ReadRecord(failed, document, unknown, dvfrtText));
    EXPECT_EQ(document.Warnings, dvfwUnknownCtrls);
    // The option is added to those already set. The read now succeeds but leaves the item without
    // a control.
    document.DVFOptions |= dvfoIgnoreUnknownCtrls;
    TDVControlItemInfo ignored(nullptr);
    EXPECT_TRUE(testing::ReadRecord(ignored, document, unknown, dvfrtText));
    EXPECT_FALSE(ignored.GetBoolProperty(dvbpValid));
    ItemControlClassHook = nullptr;
}

TEST(TDVControlItemInfo, TextFormsComeFromTheDocumentsComponentSaving)
{
    KindsDocument document;
    document.ComponentText = "ctl";
    auto [control, item] = MakeControlItem();
    QByteArray text;
    item->AsText(80, &document, text, false, false, 0, {});
    // The document supplies the text, and the digit tells the forms apart: 0 for plain text, 1 for
    // HTML, 2 for RTF.
    EXPECT_EQ(text, "ctl0");
    EXPECT_EQ(item->HTMLText(&document, "p"), "ctl1");
    TDVRTFTables tables;
    EXPECT_EQ(testing::ItemRTF(*item, document, tables), "ctl2");
    TDVControlItemInfo copy(nullptr);
    item->PercentWidth = 30;
    item->SetVisible(false);
    // Copying properties carries over the percentage and the hidden state but not the control
    // itself.
    copy.AssignProperties(*item);
    EXPECT_EQ(copy.PercentWidth, 30);
    EXPECT_FALSE(copy.GetVisible());
    EXPECT_EQ(copy.GetControl(), nullptr);
}

} // namespace
} // namespace dv
