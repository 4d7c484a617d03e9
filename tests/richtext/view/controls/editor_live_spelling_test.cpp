#include "editor_fixture.h"

#include "richtext/view/controls/live_spelling_control.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// An editor whose spelling check finds nothing wrong.
class EditorLiveSpelling : public EditorFixture
{
protected:
    EditorLiveSpelling()
    {
        Editor->OnSpellingCheck = [](dv::TCustomDocView *, const QString &, int, bool &misspelled) {
            misspelled = false;
        };
    }
    ~EditorLiveSpelling() override { dv::ViewLiveSpelling(*Editor).StopLiveSpelling(); }

    bool Checking() { return dv::ViewLiveSpelling(*Editor).WordEnumThread != nullptr; }
};

TEST_F(EditorLiveSpelling, CheckingStartsAfterAChangeOnceNoGroupedOperationRuns)
{
    Fill({"abc"});
    EXPECT_FALSE(Checking());
    Editor->SetUndoGroupMode(true);
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_FALSE(Checking());
    Editor->SetUndoGroupMode(false);
    ASSERT_TRUE(TypeAt(0, 1, "y"));
    EXPECT_TRUE(Checking());
}

TEST_F(EditorLiveSpelling, ManualModeLeavesTheStartToTheApplication)
{
    Editor->LiveSpellingMode = dv::dvlspManualStart;
    Fill({"abc"});
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_FALSE(Checking());
}

} // namespace
} // namespace dv_test
