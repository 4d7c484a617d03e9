/*
 * Checks the theme registry through its public calls: looking a theme up by name, creating it,
 * refusing bad registrations and selecting it for the application. The name list keeps
 * registration order, with the built-in theme first and a newly added one last. Failures arrive as
 * EKitThemeError, and the tests compare the message text word for word. Tests that select a theme
 * replace the application's style, so they run in a fixture that restores it.
 */
#include "kit/kit_theme_registry.h"

#include "kit/noltgray_style.h"

#include <QApplication>
#include <QCommonStyle>
#include <QProxyStyle>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kit;

namespace {

// Turns a throwing call into a string, so one EXPECT_EQ covers both the throw and its message.
// Other exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EKitThemeError &error) {
        return error.what();
    }
    return "no error";
}

// Keeps the application's style across a test that selects themes.
class KitThemeSelection : public ::testing::Test
{
protected:
    void SetUp() override { FPreviousStyle = QApplication::style()->name(); }
    // Restored by name because setStyle deletes the style it replaces, so a saved pointer would
    // dangle.
    void TearDown() override { QApplication::setStyle(FPreviousStyle); }

private:
    QString FPreviousStyle;
};

} // namespace

TEST(KitThemeRegistry, NoltGrayIsThereFromTheStart)
{
    EXPECT_TRUE(KitIsThemeRegistered(QStringLiteral("NoltGray")));
    EXPECT_EQ(KitThemeNames().first(), QStringLiteral("NoltGray"));
    std::unique_ptr<QStyle> style(KitCreateTheme(QStringLiteral("NoltGray")));
    EXPECT_NE(qobject_cast<NoltGrayStyle *>(style.get()), nullptr);

    // A given base style becomes the theme's base.
    auto *base = new QCommonStyle;
    // A QProxyStyle owns its base, so `stacked` frees `base` too; a second owner would delete it
    // twice.
    std::unique_ptr<QStyle> stacked(KitCreateTheme(QStringLiteral("NoltGray"), base));
    EXPECT_EQ(qobject_cast<QProxyStyle *>(stacked.get())->baseStyle(), base);
}

TEST(KitThemeRegistry, RegistrationErrors)
{
    const TKitThemeFactory factory = [](QStyle *base) { return new QProxyStyle(base); };
    EXPECT_EQ(ErrorOf([&] { KitRegisterTheme(QString(), factory); }), "Cannot register theme");
    EXPECT_EQ(ErrorOf([] { KitRegisterTheme(QStringLiteral("Empty factory"), {}); }), "Cannot register theme");
    EXPECT_FALSE(KitIsThemeRegistered(QStringLiteral("Empty factory")));
    EXPECT_EQ(ErrorOf([&] { KitRegisterTheme(QStringLiteral("NoltGray"), factory); }),
              "Theme NoltGray is already registered");
    EXPECT_EQ(ErrorOf([] { delete KitCreateTheme(QStringLiteral("Nolt Grey")); }), "Unknown theme Nolt Grey");

    // The name stays registered from here on, which the duplicate check at the end of this test
    // relies on.
    KitRegisterTheme(QStringLiteral("Registry test theme"), factory);
    EXPECT_TRUE(KitIsThemeRegistered(QStringLiteral("Registry test theme")));
    EXPECT_EQ(KitThemeNames().last(), QStringLiteral("Registry test theme"));
    EXPECT_EQ(ErrorOf([&] { KitRegisterTheme(QStringLiteral("Registry test theme"), factory); }),
              "Theme Registry test theme is already registered");
}

TEST_F(KitThemeSelection, SelectingInstallsTheStyleOnTheApplication)
{
    KitSelectTheme(QStringLiteral("NoltGray"));
    EXPECT_NE(qobject_cast<NoltGrayStyle *>(QApplication::style()), nullptr);
    EXPECT_EQ(KitCurrentThemeName(), QStringLiteral("NoltGray"));

    // An unknown name leaves the application's style and the current name alone.
    QStyle *before = QApplication::style();
    EXPECT_EQ(ErrorOf([] { KitSelectTheme(QStringLiteral("Missing")); }), "Unknown theme Missing");
    EXPECT_EQ(QApplication::style(), before);
    EXPECT_EQ(KitCurrentThemeName(), QStringLiteral("NoltGray"));
}
