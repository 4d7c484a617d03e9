/*
 * Checks the about box: its memory figures, its version text, its web links and whether long
 * figures fit. The memory sizes are passed to the constructor in bytes, so the expected texts do
 * not depend on the machine running the test. The version is checked in the box that ShowAboutBox
 * opens itself.
 */
#include "app/ui/about_form.h"

#include "dialog_test_env.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using bv::TfAbout;

TEST(AboutForm, ShowsMemoryFiguresBeyond32Bits)
{
    // The 64-bit type carries into the products below; 16 times this value is 2 to the power 34,
    // too large for 32 bits.
    const qint64 gib = qint64(1) << 30;
    TfAbout box(nullptr, {16 * gib, 5 * gib + 7, 3 * gib});
    EXPECT_EQ(box.Label9->text(), QStringLiteral("16 GB"));
    // The 7 extra bytes disappear, as the figure is shown in whole GB.
    EXPECT_EQ(box.Label8->text(), QStringLiteral("5 GB  ( Virt. RAM: 3 GB)"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Brimvane - About"));
}

class AboutFormTest : public bvtest::DialogTest
{
};

TEST_F(AboutFormTest, OpensTheWebSiteAndShowsTheVersion)
{
    bvtest::DefaultBlue blue;
    TfAbout box(nullptr, {8LL << 30, 3LL << 30, 6LL << 30});
    box.WebButton->click();
    // The signal is sent as a click on the link would send it; with the button that makes two
    // launches.
    Q_EMIT box.LinkLabel->linkActivated(TfAbout::WebAddress());
    ASSERT_EQ(FLauncher->Urls().size(), 2u);
    EXPECT_EQ(FLauncher->Urls()[0], QUrl(TfAbout::WebAddress()));

    // The first function blocks while the box is open; the second works on the open box and has to
    // close it.
    bvtest::WithModal([] { bv::ShowAboutBox(nullptr); },
                      [](QWidget *modal) {
                          auto *shown = qobject_cast<TfAbout *>(modal);
                          ASSERT_NE(shown, nullptr);
                          EXPECT_EQ(shown->Label1->text(), QStringLiteral("Brimvane 2.10"));
                          bvtest::SaveScreenshot(shown, QStringLiteral("about"));
                          shown->CloseButton->click();
                      });
}

// The box has a fixed size: long memory figures wrap inside it and no caption is cut off.
TEST_F(AboutFormTest, LongMemoryFiguresFitTheBox)
{
    const qint64 gib = qint64(1) << 30;
    const bv::TMemoryStatus cases[] = {
        {16 * gib, 10 * gib, 10 * gib},
        {1024 * gib, 1023 * gib, 131072 * gib},
        {(qint64(1) << 62), (qint64(1) << 62), (qint64(1) << 62)},
    };
    for (const bv::TMemoryStatus &memory : cases) {
        TfAbout box(nullptr, memory);
        SCOPED_TRACE(box.Label8->text().toStdString());
        box.show();
        // The layout has to settle before any label is measured.
        QApplication::processEvents();
        EXPECT_EQ(bvtest::LayoutFaults(&box), "");
        for (QLabel *figure : {box.Label9, box.Label8}) {
            // A wrapped label needs the height that belongs to its actual width; with less, its
            // last lines are cut off.
            EXPECT_GE(figure->height(), figure->heightForWidth(figure->width())) << "cut off below";
            const QRect inBox(figure->mapTo(&box, QPoint(0, 0)), figure->size());
            EXPECT_TRUE(box.rect().contains(inBox));
        }
        const auto captions = box.findChildren<QLabel *>();
        for (QLabel *caption : captions) {
            if (caption->text().contains(QStringLiteral("RAM (Physical Mem):"))) {
                EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
            }
        }
    }
}
