#include "real_input.h"

#include "richtext/model/draw/graphic.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A selection that holds nothing but the break between a picture's paragraph and the next one (the picture
// ends the first paragraph or starts the second): copied, it pastes as that break in the editor's own format,
// and the RTF for other programs holds no picture.
class CopyAtLineEdgesTest : public RealInputFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void InsertPicture()
    {
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(20, 20);
        bitmap->Pixels().fill(Qt::darkBlue);
        Editor->InsertPicture(QByteArray(), std::move(bitmap), 0);
    }
};

TEST_P(CopyAtLineEdgesTest, TheBreakBesideAPictureIsCopiedWithoutThePicture)
{
    const bool pictureEndsTheParagraph = GetParam();
    ShowEmpty(300);
    Type(QStringLiteral("ab"));
    if (pictureEndsTheParagraph)
        InsertPicture();
    Key(Qt::Key_Return);
    if (!pictureEndsTheParagraph)
        InsertPicture();
    const QString document = Text();
    const int lineEnd = static_cast<int>(document.indexOf(u'\n'));
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Selection(), std::make_pair(lineEnd, lineEnd + 1)) << document.toStdString();
    Key(Qt::Key_C, Qt::ControlModifier);

    // The own format.
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), document + QStringLiteral("\n"));

    // The RTF for other programs: no picture.
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    EXPECT_FALSE(rtf.isEmpty());
    EXPECT_FALSE(rtf.contains("\\pict")) << rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PictureEndsOrStartsTheParagraph, CopyAtLineEdgesTest, ::testing::Bool());

} // namespace
} // namespace dv_test
