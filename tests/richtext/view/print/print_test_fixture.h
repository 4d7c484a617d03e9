#pragma once

#include "platform/canvas.h"
#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/main_printable_data.h"
#include "richtext/view/print/print_job.h"
#include "richtext/view/print/print_view.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace dv_test {

// The numbered words of body text ("w17") and the texts of table cells ("Q12x1": row 12, column 1; "N0x1" in a
// nested table) that a text holds, in order: what printing tests put in documents to follow them onto pages.
inline QStringList Tokens(const QByteArray &text)
{
    QStringList tokens;
    static const QRegularExpression token(R"(\b(?:w\d+|Q\d+x\d+|N\d+x\d+)\b)");
    for (auto match = token.globalMatch(QString::fromLatin1(text)); match.hasNext();)
        tokens.append(match.next().captured());
    return tokens;
}

// Text the style sheet drew, with its place on the canvas.
struct TDrawnText
{
    QByteArray Text;
    int Left = 0;
    int Top = 0;
};

// A view with the test sheet and a print job of it, printed onto a 192 ppi page image (two device pixels
// per screen pixel) measured with the fixed-metrics fake. Every text run the sheet draws is recorded.
class PrintFixture : public DocViewFixture
{
protected:
    static constexpr int PageWidth = 800;
    static constexpr int PageHeight = 600;
    static constexpr dv::TDVPageMargins Margins{40, 30, 60, 50};

    PrintFixture()
    {
        Page.fill(Qt::white);
        Painter = std::make_unique<QPainter>(&Page);
        Device = std::make_unique<bv::platform::Canvas>(Painter.get(), bv::platform::TextMetricsSource::Fixed);
        Device->SetPixelsPerInch(192, 192);
        Print.PrintView().SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Style.OnDrawStyleText = [this](dv::TDVStyle &, const QByteArray &text, bv::platform::Canvas &, int, int,
                                       int left, int top, int, int, dv::TDVTextDrawStates, bool &) {
            Drawn.push_back({text, left, top});
        };
    }
    ~PrintFixture() override
    {
        Device.reset();
        Painter.reset();
    }

    bool FormatPages()
    {
        Print.AssignSource(*View);
        return Print.FormatPages(*Device, PageWidth, PageHeight, Margins);
    }
    dv::TCustomMainPtblDVData &Main() { return Print.MainData(); }
    // Draws page pageNo onto a fresh white page image and answers the texts it drew.
    std::vector<TDrawnText> DrawPage(int pageNo)
    {
        Page.fill(Qt::white);
        Drawn.clear();
        Main().DrawPage(pageNo, *Device, false, false);
        return Drawn;
    }
    // The tokens (see Tokens) that page pageNo draws, in order.
    QStringList DrawnTokens(int pageNo)
    {
        QByteArray text;
        for (const TDrawnText &drawn : DrawPage(pageNo))
            text += drawn.Text + ' ';
        return Tokens(text);
    }
    QRgb PixelAt(int x, int y) const { return Page.pixel(x, y) & 0xFFFFFF; }

    QImage Page{PageWidth, PageHeight, QImage::Format_RGB32};
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<bv::platform::Canvas> Device;
    dv::TDVPrint Print;
    std::vector<TDrawnText> Drawn;
};

} // namespace dv_test
