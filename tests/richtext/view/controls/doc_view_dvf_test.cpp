/*
 * Saves a complete document to memory and reads it back, once by inserting it into an editor that
 * has its own styles and once by loading it into a view with an empty style sheet.
 * WholeDocumentSource builds the document and saves it together with its style definitions. Items
 * refer to styles by number, so the tests follow those numbers into the receiving sheet and check
 * that they lead to the right font, size or alignment.
 */
#include "editor_fixture.h"
#include "support/whole_rich_document.h"

#include "richtext/model/dvf/dvf_format.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using S = dv_test::WholeDocumentStyles;

// The whole document in a view of its own, saved with its text, paragraph and list styles.
class WholeDocumentSource
{
public:
    // The sheet is filled and attached before the document, whose items refer to its styles by
    // number. Without the two saving options the stream would carry text and paragraph style
    // numbers but not their definitions.
    WholeDocumentSource()
    {
        dv_test::SetUpWholeDocumentStyle(Style);
        View.SetStyle(&Style);
        View.DVFOptions |= dvfoSaveTextStyles | dvfoSaveParaStyles;
        dv_test::FillWholeDocument(View.DVData());
    }
    QByteArray Saved()
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(View.SaveDVFToStream(buffer, false));
        return data;
    }

    // Declared before View, so it is destroyed after the view that was given its address.
    TDVStyle Style;
    TDocView View;
};

// Returns the first table at the top level of the document, or null; tables inside cells are not
// searched.
const TDVTableItemInfo *FindTable(const TCustomDVData &data)
{
    for (int i = 0; i < data.GetItemCount(); ++i)
        if (const auto *table = dynamic_cast<const TDVTableItemInfo *>(data.GetItem(i)))
            return table;
    return nullptr;
}

class DocViewDVFTest : public dv_test::EditorFixture
{
};

TEST_F(DocViewDVFTest, PastedTableCellsTakeTheStylesTheStreamDefines)
{
    Fill({"Hello"});
    WholeDocumentSource source;
    // The editor's sheet has three text styles and one paragraph style, none of them a Symbol font.
    QByteArray data = source.Saved();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(Editor->InsertDVFFromStream(buffer));
    EXPECT_EQ(Editor->DVFWarnings, 0);

    const TDVTableItemInfo *table = FindTable(Edit());
    ASSERT_NE(table, nullptr);
    // The editor's sheet had no Symbol style, so this holds only if items inside cells were
    // renumbered to styles added from the stream.
    const TCustomDVItemInfo &symbolText = *table->GetCell(1, 2)->GetItem(0);
    EXPECT_EQ(Style.TextStyles()[symbolText.StyleNo]->FontName, QStringLiteral("Symbol"));
    const TCustomDVItemInfo &boldText = *table->GetCell(0, 0)->GetItem(0);
    EXPECT_EQ(Style.TextStyles()[boldText.StyleNo]->Size, 12);
    EXPECT_TRUE(Style.TextStyles()[boldText.StyleNo]->Style.Contains(fsBold));
    const TCustomDVItemInfo &centred = *table->GetCell(0, 1)->GetItem(0);
    EXPECT_EQ(Style.ParaStyles()[centred.ParaNo]->Alignment, dvaCenter);
    // The editor's own styles are where they were.
    EXPECT_TRUE(Style.TextStyles()[dv_test::LinkStyle]->Jump);
}

TEST_F(DocViewDVFTest, LoadingIntoAnEmptyStyleSheetTakesTheStreamsStyles)
{
    WholeDocumentSource source;
    const QByteArray saved = source.Saved();
    TDVStyle empty;
    empty.TextStyles().Clear();
    empty.ParaStyles().Clear();
    empty.ListStyles().Clear();
    TDocView target;
    target.SetStyle(&empty);
    // The load runs under the same options as the save, including the ones that deal with styles.
    target.DVFOptions = source.View.DVFOptions;
    QByteArray data = saved;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(target.LoadDVFFromStream(buffer));
    EXPECT_EQ(target.DVFWarnings, 0);
    EXPECT_EQ(empty.TextStyles().Count(), source.Style.TextStyles().Count());
    const TDVTableItemInfo *table = FindTable(target.DVData());
    ASSERT_NE(table, nullptr);
    // An empty sheet has no styles to merge with, so the numbers keep their values and the cell
    // still carries the source's own index.
    EXPECT_EQ(table->GetCell(1, 2)->GetItem(0)->StyleNo, S::Symbol);
    // Every item is there in the style it was saved in.
    ASSERT_EQ(target.ItemCount(), source.View.ItemCount());
    for (int i = 0; i < target.ItemCount(); ++i) {
        EXPECT_EQ(target.GetItem(i)->StyleNo, source.View.GetItem(i)->StyleNo) << i;
        EXPECT_EQ(target.GetItem(i)->ParaNo, source.View.GetItem(i)->ParaNo) << i;
    }
}

} // namespace
} // namespace dv
