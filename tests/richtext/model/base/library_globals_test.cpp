/*
 * Covers the start-up and shutdown of the library's global state, clipboard format numbers and the
 * theme entry points, and the display names of list types and tab alignments. The tests that need
 * the globals call InitializeLibraryBase themselves, since the theme test ends by finalizing and
 * leaves the entry points null.
 */
#include "richtext/model/base/display_names.h"
#include "richtext/model/base/library_globals.h"

#include "platform/clipboard_formats.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(LibraryBase, RegistersTheClipboardFormatsOnce)
{
    InitializeLibraryBase();
    // The numbers are copied here so that the second start-up below is compared with the first
    // one's values, not with the globals themselves.
    const uint16_t ids[] = {DVFClipboardFormat, RTFClipboardFormat, URLClipboardFormat, HTMLClipboardFormat};
    const char *names[] = {"DocView Format", "Rich Text Format", "UniformResourceLocator", "HTML Format"};
    for (int i = 0; i < 4; ++i) {
        // Windows gives registered clipboard formats numbers from 0xC000 up, clear of the
        // predefined ones.
        EXPECT_GE(ids[i], 0xC000);
        EXPECT_EQ(bv::platform::ClipboardFormatName(ids[i]), QString::fromLatin1(names[i]));
    }
    EXPECT_EQ(bv::platform::ClipboardFormatMimeType(DVFClipboardFormat),
              QStringLiteral("application/x-qt-windows-mime;value=\"DocView Format\""));
    // A second start-up, or another name spelt in other letter cases, gives the same numbers.
    InitializeLibraryBase();
    EXPECT_EQ(DVFClipboardFormat, ids[0]);
    EXPECT_EQ(bv::platform::RegisterClipboardFormat(QStringLiteral("docview FORMAT")), ids[0]);
    // An empty name registers nothing and gives 0.
    EXPECT_EQ(bv::platform::RegisterClipboardFormat(QString()), 0);
    EXPECT_FALSE(DVFocusSwitch);
}

TEST(LibraryBase, BindsTheThemeEntryPointsItCanDrawWith)
{
    InitializeLibraryBase();
    ASSERT_NE(DVThemes.Handle, nullptr); // the tests run a GUI application
    ASSERT_NE(DVThemes.IsThemeActive, nullptr);
    EXPECT_TRUE(DVThemes.IsThemeActive() && DVThemes.IsAppThemed());
    // Entry points without a stand-in stay unbound rather than pointing anywhere.
    EXPECT_EQ(DVThemes.DrawThemeText, nullptr);
    EXPECT_EQ(DVThemes.OpenThemeData(QStringLiteral("Button")), nullptr);

    bv::platform::HTHEME theme = DVThemes.OpenThemeData(QStringLiteral("Edit"));
    ASSERT_NE(theme, nullptr);
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    // The fully transparent start lets the pixel check below tell a drawn border from an untouched
    // image.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        EXPECT_EQ(DVThemes.DrawThemeBackground(theme, &painter, 1, 1, QRect(0, 0, 40, 20), nullptr), 0);
    }
    EXPECT_NE(image.pixel(0, 10), QColor(Qt::transparent).rgba()); // the border was drawn
    EXPECT_EQ(DVThemes.CloseThemeData(theme), 0);

    FinalizeLibraryBase();
    EXPECT_EQ(DVThemes.Handle, nullptr);
    EXPECT_EQ(DVThemes.DrawThemeBackground, nullptr);
}

TEST(LibraryBase, NamesListTypesAndAlignments)
{
    EXPECT_EQ(ListTypeDisplayName(dvlstBullet), "bullet");
    EXPECT_EQ(ListTypeDisplayName(dvlstDecimal), "1,2,3");
    EXPECT_EQ(ListTypeDisplayName(dvlstUnicodeBullet), "unicode bullet");
    // A number outside the known types gives an empty name instead of failing.
    EXPECT_EQ(ListTypeDisplayName(10), "");
    EXPECT_EQ(TabAlignDisplayName(dvtaCenter), "center");
    EXPECT_EQ(TabAlignDisplayName(-1), "");
}

} // namespace
} // namespace dv
