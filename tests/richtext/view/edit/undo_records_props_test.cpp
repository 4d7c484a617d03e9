/*
 * Runs the property and control-size edits of the document data inside undo groups and checks what
 * they record. A plain struct behind a table of named properties stands in for a document object,
 * so stored values and the order of writes can be read directly. The tests follow one path: an
 * edit inside Command writes the new value and leaves a record with the old one, then Undo and
 * Redo exchange the two. They also cover edits that change nothing and edits that throw.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/view/controls/widget_control.h"
#include "richtext/view/edit/undo_records_props.h"

#include "edit_data_fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>

namespace dv_test {
namespace {

// An object with three named properties; the write log shows the order of the writes and the notice after them.
struct Knobs
{
    int32_t A = 1;
    int32_t B = 2;
    int32_t C = 3;
    std::string Log;
};

// C alone is written through a function; A and B are plain fields, so writing them adds no letter
// to the log.
void StoreC(Knobs &k, int32_t value)
{
    // Checked before the field and the log are touched, so a rejected value leaves both as they
    // were.
    if (value < 0)
        throw dv::EDocViewError("negative");
    k.C = value;
    k.Log += "C";
}

const dv::TDVNamedProperties &KnobProperties()
{
    // Static because Target hands out its address, which must stay valid after this call returns.
    static const dv::TDVNamedProperties properties = dv::TDVNamedPropertyList<Knobs>()
                                                         .Field("A", &Knobs::A)
                                                         .Field("B", &Knobs::B)
                                                         .Stored("C", &Knobs::C, &StoreC)
                                                         .Build([](Knobs &k) { k.Log += "!"; });
    return properties;
}

class UndoRecordsPropsTest : public EditDataFixture
{
protected:
    void SetUp() override { Fill({"a", "b"}); }
    Knobs Object;
    dv::TDVPropertyObject Target() { return {&Object, &KnobProperties()}; }
};

TEST_F(UndoRecordsPropsTest, OnePropertyByNameIsRecordedAndSwappedByUndoAndRedo)
{
    // Only a view of the record, whose ownership is passed into the edit; it is read before Undo
    // takes its group off the list.
    dv::TDVUndoModifyItemIntProperty *record = nullptr;
    Command([&](dv::TDVEditDVData &edit) {
        // The lower-case "c" finds the property declared as "C", and the record keeps the name as
        // it was passed.
        record = edit.DoSetItemIntProperty(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperty>(), true,
                                           false, 30, "c");
    });
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Object.C, 30);
    EXPECT_EQ(Object.Log, "C!") << "the class's store runs, then its notice";
    EXPECT_EQ(record->OldValue, 3);
    EXPECT_EQ(record->PropertyName, "c");
    EXPECT_TRUE(record->AffectsWidth);
    EXPECT_FALSE(record->AffectsSize);
    EXPECT_FALSE(record->NeedsFormat());

    Undo();
    EXPECT_EQ(Object.C, 3);
    Redo();
    EXPECT_EQ(Object.C, 30);

    // With the list emptied, Last() below can only be the group of the next command. C is already
    // 30 after the redo.
    Edit().UndoList().Clear();
    Command([&](dv::TDVEditDVData &edit) {
        EXPECT_EQ(edit.DoSetItemIntProperty(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperty>(), true,
                                            true, 30, "C"),
                  nullptr);
    });
    EXPECT_TRUE(Edit().UndoList().Last()->IsEmpty()) << "an unchanged value records nothing";
}

TEST_F(UndoRecordsPropsTest, SeveralPropertiesAreWrittenLastFirstAndOnlyChangesAreKept)
{
    dv::TDVUndoModifyItemIntProperties *record = nullptr;
    Command([&](dv::TDVEditDVData &edit) {
        // B is already 2 and is left out. The others go from the back, C before A, so the record
        // holds their old values as C 3, A 1.
        record = edit.DoSetItemIntProperties(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperties>(), true,
                                             true, {{"A", 10}, {"B", 2}, {"C", 30}});
    });
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Properties, (dv::TDVPropertyValues{{"C", 3}, {"A", 1}}));
    EXPECT_EQ(Object.A, 10);
    EXPECT_EQ(Object.C, 30);
    Undo();
    EXPECT_EQ(Object.A, 1);
    EXPECT_EQ(Object.B, 2);
    EXPECT_EQ(Object.C, 3);
    Redo();
    EXPECT_EQ(Object.A, 10);

    const int groups = Edit().UndoList().Count();
    Command([&](dv::TDVEditDVData &edit) {
        EXPECT_EQ(edit.DoSetItemIntProperties(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperties>(), true,
                                              true, {{"A", 10}, {"B", 2}}),
                  nullptr);
    });
    // Either outcome passes: no group was added, or one was added without a record.
    EXPECT_TRUE(Edit().UndoList().Count() == groups || Edit().UndoList().Last()->IsEmpty())
        << "no record when nothing differs";
}

TEST_F(UndoRecordsPropsTest, AFailingWriteKeepsTheEarlierWritesUndoable)
{
    Command([&](dv::TDVEditDVData &edit) {
        // B comes last in the list and is written first, giving 20; then -1 for C throws in
        // StoreC. The record must survive the exception with B's old value 2.
        EXPECT_THROW(edit.DoSetItemIntProperties(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperties>(),
                                                 true, true, {{"C", -1}, {"B", 20}}),
                     dv::EDocViewError);
        // No property is named "D", so this throws without running the notice: the log below holds
        // a single "!" from the call before.
        EXPECT_THROW(edit.DoSetItemIntProperty(1, Target(), std::make_unique<dv::TDVUndoModifyItemIntProperty>(), true,
                                               true, 5, "D"),
                     dv::EDocViewError);
    });
    EXPECT_EQ(Object.B, 20);
    EXPECT_EQ(Object.Log, "!") << "the notice runs also after a failed write";
    Undo();
    EXPECT_EQ(Object.B, 2);
}

TEST_F(UndoRecordsPropsTest, AControlResizeIsUndoneAndRedone)
{
    auto *widget = new QWidget(View.get());
    widget->resize(40, 20);
    Edit().AddItem(QByteArray(), std::make_unique<dv::TDVControlItemInfo>(
                                     &Edit(), std::make_unique<dv::TDVWidgetControl>(widget), uint8_t{0}));
    View->Format();
    // The control was added after the two text items of SetUp, so it is the last item.
    const int itemNo = Edit().GetItemCount() - 1;
    Command([&](dv::TDVEditDVData &edit) { edit.DoResizeControl(itemNo, 90, 30, true); });
    EXPECT_EQ(widget->size(), QSize(90, 30));
    // ResizingControl must not stay set once the resize is over.
    EXPECT_EQ(Edit().ResizingControl, nullptr);
    Undo();
    EXPECT_EQ(widget->size(), QSize(40, 20));
    Redo();
    EXPECT_EQ(widget->size(), QSize(90, 30));

    Edit().UndoList().Clear();
    Command([&](dv::TDVEditDVData &edit) { edit.DoResizeControl(itemNo, 90, 30, true); });
    EXPECT_TRUE(Edit().UndoList().Last()->IsEmpty()) << "the same size records nothing";
    // Item 0 is the text "a", not a control, so there is nothing to resize and the call throws.
    Command([&](dv::TDVEditDVData &edit) { EXPECT_THROW(edit.DoResizeControl(0, 5, 5, true), dv::EDocViewError); });
}

} // namespace
} // namespace dv_test
