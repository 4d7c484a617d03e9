/*
 * Checks how TColor values become plain RGB, how they convert to QColor and back, and where system
 * colours are looked up. The lookup source is process-wide state: the first test sets none and
 * gets its greys while the Windows defaults are in force, so the palette test puts both the source
 * and the palette back.
 */
#include "platform/sys_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::platform;

TEST(SysColor, ResolvesSystemColoursAndPassesRgbThrough)
{
    struct Case {
        TColor in;
        TColor rgb;
    } cases[] = {
        {clBtnFace, RGBColor(212, 208, 200)},
        {clWindow, RGBColor(255, 255, 255)},
        {cl3DDkShadow, RGBColor(64, 64, 64)},
        {clInfoBk, RGBColor(255, 255, 225)},
        {RGBColor(1, 2, 3), RGBColor(1, 2, 3)},
        {static_cast<TColor>(0x00123456), 0x00123456},
        {clNone, clBlack},
        {SystemColor(99), clBlack},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToRGB(c.in), c.rgb) << std::hex << c.in;
}

TEST(SysColor, ToQColorUsesBgrByteOrder)
{
    // Three different channel values let a swap of red and blue show; equal ones would hide it.
    const QColor q = ToQColor(RGBColor(10, 20, 30));
    EXPECT_EQ(q.red(), 10);
    EXPECT_EQ(q.green(), 20);
    EXPECT_EQ(q.blue(), 30);
    EXPECT_EQ(FromQColor(q), RGBColor(10, 20, 30));
}

TEST(SysColor, ApplicationPaletteSourceFollowsThePalette)
{
    SetSysColorSource(SysColorSource::ApplicationPalette);
    QPalette pal = QGuiApplication::palette();
    const QPalette saved = pal;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    QGuiApplication::setPalette(pal);
    EXPECT_EQ(SysColor(COLOR_BTNFACE), RGBColor(1, 2, 3));
    // The tooltip colour varies with the platform's palette, so the expected value is read from
    // pal.
    EXPECT_EQ(SysColor(COLOR_INFOBK), FromQColor(pal.color(QPalette::Active, QPalette::ToolTipBase)));
    QGuiApplication::setPalette(saved);
    SetSysColorSource(SysColorSource::WindowsDefaults);
    EXPECT_EQ(SysColor(COLOR_BTNFACE), RGBColor(212, 208, 200));
}
