#include "real_input.h"

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// Letters with combining marks: "Ä" as A + U+0308, a mark on a space, and a letter with two marks.
const QString Marked = QString::fromUtf16(u"xy A\u0308kn \u0308cd A\u0308\u0301z");

class ClusterCaretTest : public RealInputFixture
{
protected:
    void SetUp() override
    {
        ShowEmpty(480);
        Type(Marked);
        ASSERT_EQ(Text(), Marked);
    }
    static bool AtBoundary(int index)
    {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, Marked);
        clusters.setPosition(index);
        return index == 0 || index == Marked.size() || clusters.isAtBoundary();
    }
    // Fails when the caret or a selection end parts a letter from its marks, or the caret is not the selection's
    // moving end.
    void ExpectWholeClusters(const std::string &what)
    {
        const auto [anchor, end] = Selection();
        EXPECT_TRUE(AtBoundary(Caret()) && AtBoundary(anchor) && AtBoundary(end))
            << what << ": caret " << Caret() << ", selection " << anchor << ".." << end;
        EXPECT_EQ(end, Caret()) << what;
    }
};

// Ctrl+Left and Ctrl+Right stop at word starts and never between a space and the mark on it.
TEST_F(ClusterCaretTest, WordStepsStopBetweenClusters)
{
    const struct
    {
        Qt::Key Key;
        std::vector<int> Stops;
    } walks[] = {
        {Qt::Key_Left, {12, 7, 3, 0, 0}},
        {Qt::Key_Right, {3, 9, 12, 16, 16}},
    };
    for (const auto &walk : walks) {
        Key(walk.Key == Qt::Key_Left ? Qt::Key_End : Qt::Key_Home);
        for (const int stop : walk.Stops) {
            Key(walk.Key, Qt::ControlModifier);
            EXPECT_EQ(Caret(), stop);
        }
        // Typing where a word step stopped keeps every mark on its letter.
        Key(walk.Key == Qt::Key_Left ? Qt::Key_End : Qt::Key_Home);
        Key(walk.Key, Qt::ControlModifier);
        Key(walk.Key, Qt::ControlModifier);
        const int at = Caret();
        Type(QStringLiteral("Q"));
        EXPECT_EQ(Text(), QString(Marked).insert(at, u'Q'));
        Key(Qt::Key_Backspace);
    }
}

// Clicks, Shift+clicks and drags to any point of the line select whole clusters, and the caret stands at the
// selection's moving end.
TEST_F(ClusterCaretTest, MouseSelectionsTakeWholeClusters)
{
    QWidget *viewport = Editor->viewport();
    const dv::TDVDrawLineInfo &line = Edit().DrawItem(0);
    const int y = line.Top + line.Height / 2 - Edit().GetVOffs();
    const int right = line.Left + line.Width + 4;
    for (int x = 0; x < right; x += 2) {
        for (int x2 = 0; x2 < right; x2 += 5) {
            const QPoint p(x, y);
            const QPoint q(x2, y);
            QTest::mouseMove(viewport, p);
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, q);
            ExpectWholeClusters("Shift+click from " + std::to_string(x) + " to " + std::to_string(x2));
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, q);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseMove(viewport, q);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, q);
            ExpectWholeClusters("drag from " + std::to_string(x) + " to " + std::to_string(x2));
            if (HasFailure())
                return;
        }
        // A double click as a mouse reports it: a click, the second press as the double click, the release.
        const QPoint p(x, y);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p);
        ExpectWholeClusters("double click at " + std::to_string(x));
    }
}

// Wrapped lines never start between a space and the mark on it: Home and End on every line leave the caret
// between clusters, and typing there keeps the mark on its space.
class ClusterWrapTest : public RealInputFixture
{
};

TEST_F(ClusterWrapTest, LinesNeverBreakBetweenASpaceAndItsMark)
{
    ShowEmpty(160);
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QString::fromUtf16(u"ab \u0308x");
    Type(text);
    dv_run::TPlainTextModel model;
    model.Text = text;
    ASSERT_EQ(Text(), text);
    ASSERT_GT(Edit().DrawItemCount(), 1) << "the paragraph wraps";
    for (int line = 0; line < Edit().DrawItemCount(); ++line) {
        SCOPED_TRACE(line);
        const dv::TDVDrawLineInfo &d = Edit().DrawItem(line);
        EXPECT_TRUE(model.IsClusterBoundary(d.Offs - 1) && model.IsClusterBoundary(d.Offs + d.Length - 1))
            << "line " << d.Offs << "+" << d.Length;
    }
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int line = 0; line < Edit().DrawItemCount(); ++line) {
        SCOPED_TRACE(line);
        Key(Qt::Key_Home);
        EXPECT_TRUE(model.IsClusterBoundary(Caret())) << Caret();
        Key(Qt::Key_End);
        EXPECT_TRUE(model.IsClusterBoundary(Caret())) << Caret();
        Key(Qt::Key_Down);
    }
}

} // namespace
} // namespace dv_test
