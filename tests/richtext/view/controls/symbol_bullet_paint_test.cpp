// A bulleted list whose bullet is code 0xB7 of the "Symbol" font, as word processors write their bullets,
// shown in a view with real fonts: the bullet appears as the bullet sign, whichever font stands in for
// "Symbol" on this system.

#include "doc_view_fixture.h"

#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

class SymbolBulletPaintTest : public dv_test::DocViewFixture
{
protected:
    // A view of three bulleted items whose list level shows the bullet as set; what the view shows left of
    // the items' text (inside its border), where the bullets are.
    QImage ShowList(const char *fontName, const std::function<void(TDVListLevel &)> &setBullet)
    {
        View = std::make_unique<TDocView>();
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        View->SetStyle(&Style);
        Style.ListStyles().Clear();
        TDVListLevel &level = *Style.ListStyles().Add()->Levels.Add();
        level.SetLeftIndent(30);
        level.SetFirstIndent(0);
        level.SetMarkerIndent(10);
        TDVMarkerFont &font = level.GetFont();
        font.Name = QString::fromLatin1(fontName);
        font.Charset = font.Name == QLatin1String("Symbol") ? 2 : 1;
        font.SetSize(12);
        font.Color = bv::clBlack;
        setBullet(level);
        for (const char *text : {"first", "second", "third"}) {
            Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), 0, 0, 1, false));
            Data().AddMarkerToList(Data().GetItemCount() - 1);
            Data().AddTextItem(text, dv_test::NormalStyle, -1);
        }
        Show(200, 100);
        View->Format();
        QPixmap pixmap(View->size());
        View->render(&pixmap);
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32).copy(4, 4, 26, 90);
    }
};

int BulletAreaInk(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    return inked;
}

TEST_F(SymbolBulletPaintTest, SymbolFontBulletShowsTheBulletSign)
{
    const auto code = [](TDVListLevel &level) {
        level.SetListType(dvlstBullet);
        level.SetFormatString(QByteArray(1, '\xB7'));
    };
    const QImage symbol = ShowList("Symbol", code);
    const QImage unicode = ShowList("Symbol", [](TDVListLevel &level) {
        level.SetListType(dvlstUnicodeBullet);
        level.SetFormatStringW(QStringLiteral("\u2022"));
    });
    // In a Latin font the code is the middle dot, a much smaller sign.
    const QImage middleDot = ShowList("DejaVu Sans", code);
    EXPECT_EQ(symbol, unicode);
    EXPECT_GT(BulletAreaInk(middleDot), 0);
    EXPECT_GT(BulletAreaInk(symbol), 2 * BulletAreaInk(middleDot));
}

} // namespace
} // namespace dv
