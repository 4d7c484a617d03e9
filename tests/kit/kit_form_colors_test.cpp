/*
 * Checks how a change of the base colour reaches real widgets. KitSetMainForm registers one form,
 * and KitChangeBaseColor then rebuilds the process-wide kit palette and passes its colours to that
 * form's QPalette, from which the children inherit. Both tests end with KitResetPalette, because
 * the palette outlives them.
 */
#include "kit/kit_form_colors.h"

#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kit;
using bv::platform::ToQColor;

TEST(KitFormColors, ChangeBaseColorRecoloursTheMainFormAndItsChildren)
{
    QWidget form;
    auto *label = new QLabel(QStringLiteral("text"), &form);
    KitSetMainForm(&form);

    KitChangeBaseColor(KitDefaultBlue);
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(KitDefaultBlue));
    // The text colour is the base 0xF5E6D6 less 200 in each channel: 245 - 200 = 0x2D, 230 - 200 =
    // 0x1E, 214 - 200 = 0x0E.
    EXPECT_EQ(form.palette().color(QPalette::WindowText), ToQColor(0x2D1E0E));
    EXPECT_EQ(label->palette().color(QPalette::Window), ToQColor(KitDefaultBlue));
    EXPECT_EQ(form.palette().color(QPalette::Base), ToQColor(KitColor(kcWindow)));
    EXPECT_EQ(form.palette().color(QPalette::Disabled, QPalette::Text), ToQColor(KitColor(kcGrayText)));

    KitChangeBaseColor(0x636363); // dark: light text
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ToQColor(0xFFFFFF));

    KitChangeBaseColor(KitWindowsStyle);
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(bv::clBtnFace));
    EXPECT_EQ(form.palette().color(QPalette::WindowText), ToQColor(bv::clWindowText));

    KitSetMainForm(nullptr);
    KitChangeBaseColor(KitDefaultBlue); // no main form: only the palette changes
    EXPECT_EQ(KitColor(kcBtnFace), KitDefaultBlue);
    // A form that is no longer registered keeps the colours it was last given.
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(bv::clBtnFace));
    KitApplyColorsToForm(nullptr);
    KitResetPalette();
}

TEST(KitFormColors, MainFormIsForgottenWhenDestroyed)
{
    {
        QWidget form;
        KitSetMainForm(&form);
        EXPECT_EQ(KitMainForm(), &form);
    }
    EXPECT_EQ(KitMainForm(), nullptr);
    KitChangeBaseColor(KitDefaultBlue); // must not touch the destroyed form
    KitResetPalette();
}
