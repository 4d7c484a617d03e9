#include "doc_view_fixture.h"
#include "editor_fixture.h"

#include "support/font_runs_rtf.h"
#include "support/process_limits.h"

#include <QBuffer>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace dv {
namespace {

// One paragraph of pieces joined by line breaks (a pasted poem) or by tabs (a pasted listing), as RTF.
QByteArray OneParagraphRTF(int pieces, const char *joint, const char *piece)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 ";
    rtf.reserve(pieces * 16);
    for (int i = 0; i < pieces; ++i) {
        if (i > 0)
            rtf += joint;
        rtf += piece;
        rtf += QByteArray::number(i);
    }
    return rtf + "}";
}

// A check of a child process failed: false, with what failed on standard error.
bool Report(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    return false;
}

class LongParagraphTest : public dv_test::DocViewFixture
{
protected:
    // The view reads rtf, is laid out at 600 x 400 and shown, paints its first screen, then its last one:
    // false (with the reason on standard error) when it does not show every piece.
    bool ReadsLaysOutAndShows(const QByteArray &rtf, int drawItems)
    {
        QBuffer buffer;
        buffer.setData(rtf);
        buffer.open(QIODevice::ReadOnly);
        if (!View->LoadRTFFromStream(buffer))
            return Report("the RTF was not read");
        View->resize(600, 400);
        View->Format();
        View->show();
        QApplication::processEvents();
        if (Data().DrawItemCount() != drawItems)
            return Report("laid out " + std::to_string(Data().DrawItemCount()) + " draw items, not " +
                          std::to_string(drawItems));
        QScrollBar *bar = View->verticalScrollBar();
        bar->setValue(bar->maximum());
        View->viewport()->repaint();
        const TDVDrawLineInfo &last = Data().DrawItem(Data().DrawItemCount() - 1);
        if (last.ItemNo != Data().GetItemCount() - 1 || last.Top + last.Height > Data().DocumentHeight)
            return Report("the last piece is not laid out inside the document");
        return true;
    }

    // A paragraph of 40,000 lines, and one of 100,000 words between tabs (200,000 items), each read, laid out,
    // shown and painted at its start and its end within 60 seconds of processor time and 1 GiB of address
    // space: a layout that walked the paragraph once per line or per tab would need hours.
    void ShowLongParagraphsWithinBounds()
    {
        bvtest::LimitAddressSpaceTo(qint64{1} << 30);
        bvtest::LimitProcessorSecondsTo(60);
        const bool shown = ReadsLaysOutAndShows(OneParagraphRTF(40000, "\\line ", "a line of a poem, "), 40000) &&
                           ReadsLaysOutAndShows(OneParagraphRTF(100000, "\\tab ", "w"), 200000 - 1);
        std::exit(shown ? 0 : 4);
    }
};

TEST_F(LongParagraphTest, ALongParagraphOfLineBreaksOrTabsIsShownWithinTimeAndMemoryBounds)
{
    // The child paints, and a forked copy of a process whose painting threads already ran waits for them
    // forever: the child is a fresh run of the test program instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShowLongParagraphsWithinBounds(), ::testing::ExitedWithCode(0), "");
}

class LongPasteTest : public dv_test::EditorFixture
{
protected:
    QByteArray DVF()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Editor->SaveDVFToStream(buffer, false);
        return bytes;
    }

    // Pastes rtf between the "x" and the "y" of a paragraph "xy", then undoes and redoes the paste: false (with
    // the reason on standard error) unless the paste leaves one text "x" + text + "y", the undo gives back the
    // document exactly and the redo the pasted one.
    bool PastesUndoesAndRedoes(const QByteArray &rtf, const QByteArray &text)
    {
        Editor->Clear();
        Fill({"xy"});
        Edit().SetSelectionAndNotify(0, 2, 0, 2);
        const QByteArray before = DVF();
        QBuffer buffer;
        buffer.setData(rtf);
        buffer.open(QIODevice::ReadOnly);
        if (!Editor->InsertRTFFromStream(buffer))
            return Report("the paste failed");
        if (Edit().GetItemCount() != 1 || Edit().GetItemTextRaw(0) != "x" + text + "y")
            return Report("the paste left " + std::to_string(Edit().GetItemCount()) + " items, not one text");
        const QByteArray pasted = DVF();
        Editor->Undo();
        if (DVF() != before)
            return Report("the undo did not give back the document");
        Editor->Redo();
        if (DVF() != pasted)
            return Report("the redo did not give back the paste");
        return true;
    }

    // 8,000 runs of two fonts, and 12,500 runs over a table of 100,000 fonts, each pasted, undone and redone within
    // 30 seconds of processor time and 1 GiB of address space: pasting these runs one join after the other,
    // each measuring the line again, took minutes.
    void PasteManyRunsWithinBounds()
    {
        bvtest::LimitAddressSpaceTo(qint64{1} << 30);
        bvtest::LimitProcessorSecondsTo(30);
        const bool pasted = PastesUndoesAndRedoes(bvtest::FontRunsRTF(8000, 2), bvtest::FontRunsText(8000)) &&
                            PastesUndoesAndRedoes(bvtest::FontRunsRTF(12500, 100000), bvtest::FontRunsText(12500));
        std::exit(pasted ? 0 : 4);
    }
};

TEST_F(LongPasteTest, APasteOfAParagraphOfManyRunsIsJoinedAndUndoneWithinTimeAndMemoryBounds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PasteManyRunsWithinBounds(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace dv
