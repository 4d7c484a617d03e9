#pragma once

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace dv_test {

// Text styles of the test sheet.
constexpr int NormalStyle = 0;
constexpr int BoldStyle = 1;
constexpr int LinkStyle = 2;

// A view with a style sheet of three text styles (normal 10 pt, bold 12 pt, a blue underlined link) and one
// paragraph style, measuring with the fixed-metrics fake at 96 pixels per inch. Show() gives it a window of
// the given size.
class DocViewFixture : public ::testing::Test
{
protected:
    DocViewFixture()
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FSavedPPI = dv::ScreenPPIOverride;
        dv::ScreenPPIOverride = 96;
        Style.TextStyles().Clear();
        dv::TFontInfo &normal = *Style.TextStyles().Add();
        normal.FontName = QStringLiteral("DejaVu Sans");
        normal.Size = 10;
        dv::TFontInfo &bold = *Style.TextStyles().Add();
        bold.FontName = QStringLiteral("DejaVu Sans");
        bold.Size = 12;
        bold.Style = {dv::fsBold};
        dv::TFontInfo &link = *Style.TextStyles().Add();
        link.FontName = QStringLiteral("DejaVu Sans");
        link.Size = 10;
        link.Jump = true;
        link.Color = 0xFF0000;
        link.Style = {dv::fsUnderline};
        Style.ParaStyles().Clear();
        Style.ParaStyles().Add();
        View = std::make_unique<dv::TDocView>();
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        View->SetStyle(&Style);
    }
    ~DocViewFixture() override
    {
        View.reset();
        dv::ScreenPPIOverride = FSavedPPI;
    }

    void Show(int width = 320, int height = 200)
    {
        View->resize(width, height);
        View->show();
        View->HandleNeeded();
        QApplication::processEvents();
    }

    dv::TDocViewDVData &Data() { return View->DVData(); }

    // Reads RTF into the view in place of its document and lays it out; the test fails where the reader refuses
    // it.
    void LoadRTF(const QByteArray &rtf)
    {
        QByteArray bytes = rtf;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(View->LoadRTFFromStream(buffer));
        View->Format();
    }

    // count paragraphs "Line n" of the normal style.
    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i)
            Data().AddTextItem("Line " + QByteArray::number(i), NormalStyle, 0);
    }

    dv::TDVStyle Style;
    std::unique_ptr<dv::TDocView> View;

private:
    int FSavedPPI = 0;
};

} // namespace dv_test
