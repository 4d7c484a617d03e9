#include "table_in_editor_control_fixture.h"

#include <QBuffer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A cell editor holds its cell's items while it is open: every save of the document takes the cell's text
// from the editor, the plain-text ones as the native format and RTF do.
class TableSavesWithCellEditorTest : public TableInEditorControlFixture
{
};

TEST_F(TableSavesWithCellEditorTest, EverySaveHoldsWhatWasTypedIntoTheOpenCellEditor)
{
    Table->EditCell(1, 1, 1, true, false, false, true, false);
    ASSERT_EQ(Edited(), (std::array<int, 2>{1, 1}));
    QTest::keyClicks(&Editor->GetInnermostEditor(), "zq");
    ASSERT_NE(&Editor->GetInnermostEditor(), Editor.get()) << "the cell editor is still open";

    const struct
    {
        const char *Name;
        std::function<bool(QIODevice &)> Save;
        QByteArray Typed;
    } saves[] = {
        {"plain text", [this](QIODevice &out) { return Editor->SaveTextToStream("", out, false, false); }, "zq"},
        {"plain text, text only", [this](QIODevice &out) { return Editor->SaveTextToStream("", out, false, true); },
         "zq"},
        {"UTF-16 text", [this](QIODevice &out) { return Editor->SaveTextToStreamW("", out, false, false); },
         QByteArray("z\0q\0", 4)},
        {"native format", [this](QIODevice &out) { return Editor->SaveDVFToStream(out, false); }, "zq"},
        {"RTF", [this](QIODevice &out) { return Editor->SaveRTFToStream(out, false); }, "zq"},
    };
    for (const auto &save : saves) {
        SCOPED_TRACE(save.Name);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(save.Save(buffer));
        EXPECT_TRUE(buffer.data().contains(save.Typed)) << buffer.data().toStdString();
    }
}

} // namespace
} // namespace dv_test
