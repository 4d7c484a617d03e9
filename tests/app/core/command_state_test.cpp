#include "app/core/command_state.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

struct TCase
{
    const char *Name;
    TCommandInputs Inputs;
    TCommandState Expected;
};

} // namespace

TEST(CommandState, EnableRulesFollowFocusAndSelection)
{
    // Inputs: logged in, modified, folder focused, home focused, item selection, list has entries.
    // State: file, save, folder, item, select all, print listed.
    const TCase cases[] = {
        {"nothing logged in", {false, false, false, false, false, false}, {false, false, false, false, false, false}},
        {"untitled new vault, home focused",
         {true, false, true, true, false, false},
         {true, false, false, false, false, false}},
        {"home focused, modified", {true, true, true, true, false, false}, {true, true, false, false, false, false}},
        {"empty folder", {true, false, true, false, false, false}, {true, false, true, false, false, false}},
        {"items listed, none selected",
         {true, false, true, false, false, true},
         {true, false, true, false, true, false}},
        {"item selected", {true, true, true, false, true, true}, {true, true, true, true, true, true}},
        {"no folder focused (empty vault)",
         {true, true, false, false, false, false},
         {true, true, false, false, false, false}},
        {"a stale selection without a folder",
         {true, false, false, false, true, true},
         {true, false, false, false, false, false}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ComputeCommandState(c.Inputs), c.Expected) << c.Name;
}
