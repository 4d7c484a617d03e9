// What a person sees of a cell while typing in it: the open cell editor shows only its text on the cell's
// background, also when the text wraps and the editor grows.

#include "table_real_input_fixture.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/table/table_cell_editor_data.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class TableCellEditorPaintTest : public TableRealInputFixture
{
protected:
    void SetUp() override {}

    // A one-row table of six columns 35 pt wide holding "12" each, the cells coloured by colour table entry 1
    // with cellColour, or with none.
    void LoadNarrowTable(bool cellColour)
    {
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
                         "{\\colortbl;\\red255\\green255\\blue190;}\n\\trowd\\trgaph108";
        for (int c = 1; c <= 6; ++c)
            rtf += QByteArray(cellColour ? "\\clcbpat1" : "") + "\\cellx" + QByteArray::number(c * 700);
        rtf += "\n";
        for (int c = 1; c <= 6; ++c)
            rtf += "\\pard\\intbl\\plain\\f0\\fs20 12\\cell";
        rtf += "\\row\n\\pard\\plain\\f0\\fs20 After\\par}";
        Editor->Clear();
        QBuffer buffer(&rtf);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Editor->LoadRTFFromStream(buffer));
        ShowEditor(480, 240);
        Editor->Format();
        Editor->setFocus();
        QApplication::processEvents();
    }

    // The window as it is on screen.
    QImage Shown() { return Editor->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static int LineCount(const dv::TCustomDVFormattedData &document)
    {
        int lines = 0;
        for (int d = 0; d < document.DrawItemCount(); ++d)
            lines += d == 0 || document.DrawItem(d).FromNewLine ? 1 : 0;
        return lines;
    }
};

// A pixel of anti-aliased black text on background: each channel the same share of the background's.
bool TextOrBackground(QRgb pixel, QRgb background)
{
    const double share = qGreen(pixel) / static_cast<double>(qGreen(background));
    auto near = [&](int channel, int backgroundChannel) { return std::abs(channel - share * backgroundChannel) <= 24; };
    return near(qRed(pixel), qRed(background)) && near(qBlue(pixel), qBlue(background));
}

// Click in the first cell, End, type until the text wraps: after every key the editor's whole area shows the
// text's colours on the cell's background (the window's colour where the cell has none), nothing left unpainted.
TEST_F(TableCellEditorPaintTest, TypingInACellThatWrapsPaintsTheWholeEditor)
{
    for (const bool coloured : {true, false}) {
        SCOPED_TRACE(coloured ? "coloured cell" : "cell without a colour");
        LoadNarrowTable(coloured);
        auto *table = dynamic_cast<dv::TDVTableItemInfo *>(Edit().GetItem(0));
        ASSERT_NE(table, nullptr);
        const QPoint centre = CellCentre(*table, 0, 0);
        Mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, centre, Qt::NoButton);
        dv::TDVTableInplaceEdit *editor = table->GetInplaceEdit();
        ASSERT_NE(editor, nullptr);
        Key(Qt::Key_End);
        const QRgb background =
            coloured ? qRgb(255, 255, 190) : Shown().pixel(Editor->width() - 8, Editor->height() - 8);
        for (const QChar ch : QStringLiteral("ABCDEFGH")) {
            Type(QString(ch));
            ASSERT_EQ(table->GetInplaceEdit(), editor);
            const QImage shown = Shown();
            const QRect area(editor->mapTo(Editor.get(), QPoint(0, 0)), editor->size());
            int wrong = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    wrong += TextOrBackground(shown.pixel(x, y), background) ? 0 : 1;
            EXPECT_EQ(wrong, 0) << "after " << ch.toLatin1() << " in " << area.width() << " x " << area.height();
        }
        EXPECT_GE(LineCount(editor->CellData()), 2) << "the text did not wrap";
        table->DestroyInplaceEditor(true);
    }
}

} // namespace
} // namespace dv_test
