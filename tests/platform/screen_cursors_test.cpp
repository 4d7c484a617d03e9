/*
 * Looks up cursors by number: a built-in number gives its Qt shape, an unset one the arrow, and a
 * cursor set by the program replaces either.
 */
#include "platform/screen_cursors.h"

#include <gtest/gtest.h>

namespace bv::platform {
namespace {

TEST(ScreenCursors, BuiltInNumbersGiveStandardShapesAndProgramNumbersCanBeSet)
{
    EXPECT_EQ(ScreenCursor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursor(-4).shape(), Qt::IBeamCursor);
    EXPECT_EQ(ScreenCursor(-21).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(ScreenCursor(-9).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(ScreenCursor(555).shape(), Qt::ArrowCursor); // never set

    SetScreenCursor(555, QCursor(Qt::CrossCursor));
    EXPECT_EQ(ScreenCursor(555).shape(), Qt::CrossCursor);
    SetScreenCursor(-4, QCursor(Qt::WaitCursor)); // a built-in one replaced
    EXPECT_EQ(ScreenCursor(-4).shape(), Qt::WaitCursor);
    // The replacement outlasts this test, so the usual shape is put back.
    SetScreenCursor(-4, QCursor(Qt::IBeamCursor));
}

} // namespace
} // namespace bv::platform
