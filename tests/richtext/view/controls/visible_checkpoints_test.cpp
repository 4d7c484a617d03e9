// Checkpoints reported as the view scrolls.
#include "doc_view_fixture.h"

#include "richtext/model/items/checkpoint_info.h"

#include <vector>

namespace dv_test {
namespace {

using namespace dv;

// 100 lines; counted checkpoints on lines 10 and 50, an uncounted one on line 30, a counted end checkpoint.
class VisibleCheckpointsTest : public DocViewFixture
{
protected:
    VisibleCheckpointsTest()
    {
        for (int i = 0; i < 100; ++i) {
            if (i == 10 || i == 30 || i == 50)
                Data().AddCheckpoint("cp" + QByteArray::number(i), i != 30, TDVTag());
            Data().AddTextItem("Line " + QByteArray::number(i), NormalStyle, 0);
        }
        Data().AddCheckpoint("end", true, TDVTag());
        View->OnCheckpointVisible = [this](TCustomDocView *, TDVCPInfo *cp) {
            Reported.push_back(cp != nullptr ? cp->Name : QByteArray("nil"));
        };
        Show(240, 150);
        View->Format();
    }
    ~VisibleCheckpointsTest() override { View->OnCheckpointVisible = nullptr; }

    int LineTop(int line) { return Data().DrawItem(Data().GetFirstDrawItemOfItem(line)).Top; }
    // The view checks the checkpoints itself after every vertical scroll.
    void ScrollAndCheck(int y) { View->ScrollToYPixels(y, false); }

    std::vector<QByteArray> Reported;
};

TEST_F(VisibleCheckpointsTest, WhenVisibleReportsCheckpointsInSightAndNilBetween)
{
    View->CPEventKind = cpeWhenVisible;
    ScrollAndCheck(LineTop(10) - 20);
    ScrollAndCheck(LineTop(10) - 10); // the same checkpoint: no event
    ScrollAndCheck(LineTop(10) + 1);  // the next counted one lies below the visible bottom
    ScrollAndCheck(LineTop(20));      // still nothing in sight: no second nil
    ScrollAndCheck(LineTop(50) - 20);
    ScrollAndCheck(Data().DocumentHeight); // scrolled to the end
    ScrollAndCheck(Data().DocumentHeight);
    EXPECT_EQ(Reported, (std::vector<QByteArray>{"cp10", "nil", "cp50", "end"}));
}

TEST_F(VisibleCheckpointsTest, AsSectionStartReportsTheCheckpointOfTheSectionInSight)
{
    View->CPEventKind = cpeAsSectionStart;
    ScrollAndCheck(LineTop(10) - 20);
    ScrollAndCheck(LineTop(20)); // inside the section of cp10, cp50 below the bottom
    ScrollAndCheck(LineTop(50) - 20);
    ScrollAndCheck(LineTop(60));
    EXPECT_EQ(Reported, (std::vector<QByteArray>{"cp10", "cp50"}));
}

TEST_F(VisibleCheckpointsTest, NothingIsReportedWithoutTheEventOrTheKind)
{
    ScrollAndCheck(LineTop(10) - 20);
    View->CPEventKind = cpeWhenVisible;
    View->OnCheckpointVisible = nullptr;
    ScrollAndCheck(LineTop(50) - 20);
    EXPECT_TRUE(Reported.empty());
}

} // namespace
} // namespace dv_test
