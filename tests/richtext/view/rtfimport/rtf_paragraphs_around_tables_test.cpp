#include "../controls/editor_fixture.h"
#include "../table/table_test_document.h"
#include "rtf_table_test_helpers.h"

#include "platform/sys_color.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

using testing::ImportDocument;
using testing::WrittenRtf;

// The structure of a document in one line: "E" an empty paragraph, the text of a paragraph with text, "/" before
// a line that continues a paragraph, "T[...]" a table with the structures of its cells between "|".
std::string Shape(const TCustomDVData &document)
{
    std::string shape;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        if (i > 0)
            shape += item.GetContinuesPara() ? "+" : item.GetLineBreakBefore() ? "/" : " ";
        if (const auto *table = dynamic_cast<const TDVTableItemInfo *>(&item)) {
            shape += "T[";
            for (int r = 0; r < table->Rows->Count(); ++r)
                for (int c = 0; c < table->Rows->GetColCount(); ++c)
                    if (const TDVTableCellData *cell = table->GetCell(r, c))
                        shape += (r + c > 0 ? "|" : "") + Shape(*cell);
            shape += "]";
        } else if (item.StyleNo >= 0) {
            const QByteArray text = document.GetItemTextA(i);
            shape += text.isEmpty() ? "E" : text.toStdString();
        } else {
            shape += "<" + std::to_string(item.StyleNo) + ">";
        }
    }
    return shape;
}

// Fills document with what pattern names, one letter a paragraph: T a 1 x 1 table holding "t", E an empty
// paragraph, x a paragraph "x", L an empty line in the paragraph before.
void Fill(TCustomDVData &document, const std::string &pattern)
{
    for (const char kind : pattern) {
        if (kind == 'T') {
            auto table = std::make_unique<TDVTableItemInfo>(1, 1, &document);
            table->GetCell(0, 0)->SetItemTextRaw(0, "t");
            document.AddItem(QByteArray(), std::move(table));
        } else {
            document.AddTextItem(kind == 'x' ? "x" : "", 0, kind == 'L' ? -1 : 0);
            document.GetItem(document.GetItemCount() - 1)->SetLineBreakBefore(kind == 'L');
        }
    }
}

// Every pattern of up to five paragraphs, tables and lines (a line never right after a table, which has no line
// to continue).
std::vector<std::string> Patterns()
{
    std::vector<std::string> all;
    std::vector<std::string> shorter{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string &pattern : shorter)
            for (const char kind : {'T', 'E', 'x', 'L'})
                if (kind != 'L' || (!pattern.empty() && pattern.back() != 'T'))
                    longer.push_back(pattern + kind);
        all.insert(all.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    return all;
}

// The library's RTF reads back with every empty paragraph and line around tables where it stood: in the main
// document, in a cell, and in the cell of a table nested in a cell, whatever precedes and follows (an empty
// paragraph that ends a cell after a nested table included; other writers put one there as the cell's end mark).
TEST(RTFParagraphsAroundTables, EveryEmptyParagraphComesBackWhereItStood)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    for (const std::string &pattern : Patterns()) {
        for (const int depth : {0, 1, 2}) {
            // A document of one empty paragraph writes nothing and reads back empty, which shows the same.
            if (depth == 0 && pattern == "E")
                continue;
            SCOPED_TRACE(pattern + " at depth " + std::to_string(depth));
            testing::TableTestDocument source;
            if (depth == 0) {
                Fill(source, pattern);
            } else {
                // The document's first cell, and a cell below a row of an inner table further on.
                TDVTableItemInfo &outer = *source.AddTable(2, 2);
                TDVTableCellData *cell = outer.GetCell(depth == 1 ? 0 : 1, 0);
                if (depth == 2) {
                    cell->SetItemTextRaw(0, "y");
                    auto inner = std::make_unique<TDVTableItemInfo>(2, 1, cell);
                    TDVTableCellData *innerCell = inner->GetCell(1, 0);
                    cell->AddItem(QByteArray(), std::move(inner));
                    cell = innerCell;
                }
                cell->Clear();
                Fill(*cell, pattern);
            }
            ImportDocument target;
            TDVRTFReaderProperties options;
            const QByteArray rtf = WrittenRtf(source);
            ASSERT_EQ(Import(target, rtf, options), rtf_ec_OK);
            ASSERT_EQ(Shape(target), Shape(source)) << rtf.toStdString();
        }
    }
}

} // namespace
} // namespace dv

namespace dv_test {
namespace {

class RTFParagraphsAroundTablesInEditor : public EditorFixture
{
protected:
    // A key pressed and released where the keyboard sends it: in the innermost open editor.
    void PressKey(int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor->GetInnermostEditor(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor->GetInnermostEditor(), &release);
        QApplication::processEvents();
    }
    void InsertTable()
    {
        ASSERT_TRUE(Editor->InsertItem(
            QByteArray(), std::make_unique<dv::TDVTableItemInfo>(1, 1, &Editor->GetInnermostEditor().EditData())));
        QApplication::processEvents();
    }
};

// Enter after a table inserted into a cell leaves an empty paragraph at the cell's end: the editor's RTF, loaded
// into another editor, keeps it.
TEST_F(RTFParagraphsAroundTablesInEditor, EnterAfterANestedTableKeepsItsParagraph)
{
    Fill({""});
    InsertTable();
    PressKey(Qt::Key_Left);
    InsertTable();
    PressKey(Qt::Key_Return, QStringLiteral("\r"));
    // The caret stands in the empty paragraph after the inner table, in the outer cell's editor.
    ASSERT_NE(Editor->ActiveCellEditor(), nullptr);
    EXPECT_EQ(dv::Shape(Editor->GetInnermostEditor().EditData()), "T[E] E");

    QByteArray rtf;
    QBuffer out(&rtf);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Editor->SaveRTFToStream(out, false));
    TestEditor loaded;
    loaded.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    loaded.SetStyle(&Style);
    QBuffer in(&rtf);
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(loaded.LoadRTFFromStream(in));
    EXPECT_EQ(dv::Shape(loaded.EditData()), "T[T[E] E]") << rtf.toStdString();
}

} // namespace
} // namespace dv_test
