#include "app/ui/input_form.h"
#include "app_fixture.h"

#include <QApplication>
#include <QLabel>

using namespace bv;
using namespace bvtest;

namespace {

class InputFormTest : public AppFixture
{
};

// The file the password is for shows in full when it fits; a long path loses its middle and keeps its
// ends, and whatever the label shows fits inside it, to the last letter of the name.
TEST_F(InputFormTest, TheFileNameFitsTheDialogToItsLastLetter)
{
    const QString longFolder = QStringLiteral("/home/robin/Documents/Passwords/Family and friends/Old ones/2019/");
    const struct
    {
        QString fileName;
        bool elided;
    } cases[] = {
        {QStringLiteral("/tmp/vault.bvf"), false},
        {longFolder + QStringLiteral("vault.bvf"), true},
        {longFolder + QStringLiteral("My household passwords.bvf"), true},
        {QStringLiteral("/") + QString(200, QLatin1Char('W')) + QStringLiteral("/Wide.bvf"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        TInputForm form;
        form.SetFileName(c.fileName);
        form.show();
        QApplication::processEvents();
        const auto *label = form.findChild<QLabel *>(QStringLiteral("FileLabel"));
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisible());
        const QString text = label->text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("File: /"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.fileName.right(5))) << text.toStdString();
        EXPECT_EQ(text.contains(QChar(0x2026)), c.elided) << text.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
        EXPECT_EQ(label->toolTip(), c.fileName);
    }
}

} // namespace
