// The tool dialogs in both colour styles (the kit's blue and the Windows style): every control
// fits its window and its caption. With BV_SCREENSHOT_DIR set, a picture of each is saved there.
#include "app/ui/about_form.h"
#include "app/ui/app_tip_form.h"
#include "app/ui/decrypt_files_form.h"
#include "app/ui/encrypt_files_form.h"
#include "app/ui/pass_gen_form.h"
#include "app/ui/sel_disk_folder_form.h"

#include "app/core/file_bytes.h"
#include "dialog_test_env.h"
#include "kit/kit_form_colors.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

struct Style
{
    kit::TColor Base;
    const char *Name;
};

const Style Styles[] = {{kit::KitDefaultBlue, "blue"}, {kit::KitWindowsStyle, "windows"}};

class DialogPictures : public bvtest::DialogTest
{
protected:
    // The palette outlives the forms, so it is put back here rather than in the test bodies; this
    // also covers a body left early by a failed ASSERT.
    ~DialogPictures() override { kit::KitResetPalette(); }

    // Builds the dialog in each style, shows it and checks its layout; name is the picture's.
    void Check(const QString &name, const std::function<std::unique_ptr<QWidget>()> &make)
    {
        for (const Style &style : Styles) {
            // The base colour is set before make() runs, so that whatever a constructor reads from
            // the palette already belongs to this style.
            kit::KitSetBaseColor(style.Base);
            // make() runs once per style and has to build a fresh form each time, so the
            // expectations inside it are checked twice.
            const std::unique_ptr<QWidget> form = make();
            kit::KitApplyColorsToForm(form.get());
            form->show();
            // Let models that fill themselves on other threads (the folder picker's) settle.
            QElapsedTimer settling;
            settling.start();
            // The wait goes by time, not by a condition: each style takes at least 300 ms, so one
            // Check takes at least 600 ms.
            while (settling.elapsed() < 300)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            // EXPECT rather than ASSERT lets the picture still be saved when the layout has
            // faults, under a name such as tips_blue or tips_windows.
            EXPECT_EQ(bvtest::LayoutFaults(form.get()), "") << name.toStdString() << " " << style.Name;
            bvtest::SaveScreenshot(form.get(), name + QLatin1Char('_') + QLatin1String(style.Name));
            form->hide();
        }
    }

    bvtest::TempDir FDir;
};

} // namespace

TEST_F(DialogPictures, PasswordGenerator)
{
    Check(QStringLiteral("password_generator"), [] {
        auto form = std::make_unique<bv::TPassGenForm>(QString{});
        // Unlike setChecked(), click() emits clicked as a user's press would, so handlers on that
        // signal run too.
        form->RzCheckBox1->click();
        form->RzCheckBox2->click();
        form->RzCheckBox4->click();
        form->RzRadioButton3->click();
        EXPECT_FALSE(form->RzMultiEdit3->text().isEmpty());
        return form;
    });
}

TEST_F(DialogPictures, TipsAndAbout)
{
    Check(QStringLiteral("tips"), [] {
        auto form = std::make_unique<bv::TAppTipForm>(nullptr, QStringLiteral(BV_SOURCE_DIR "/resources/Tips.txt"));
        EXPECT_GE(form->TipCount(), 10);
        return form;
    });
    Check(QStringLiteral("about"), [] {
        bv::TMemoryStatus memory;
        // Fixed amounts keep the picture independent of the machine. The ll suffix is needed
        // because 16ll << 30 is 17,179,869,184, beyond a 32-bit int.
        memory.TotalPhysical = 16ll << 30;
        memory.AvailPhysical = 9ll << 30;
        memory.AvailVirtual = 12ll << 30;
        return std::make_unique<bv::TfAbout>(nullptr, memory);
    });
}

TEST_F(DialogPictures, FileToolsWithAQueue)
{
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("out")));
    // The contents are filler, since neither tool is started here; the size 3 << 20 used below is
    // 3,145,728 bytes.
    bvtest::WriteFile(FDir.file("report.doc"), QByteArray(48213, 'r'));
    bvtest::WriteFile(FDir.file("photos.zip"), QByteArray(3 << 20, 'p'));
    bvtest::WriteFile(FDir.file("report.doc.BSF"), QByteArray(48272, 's'));
    Check(QStringLiteral("encrypt_files"), [this] {
        auto form = std::make_unique<bv::TEncryptFilesForm>(QString{});
        form->AddFileToList(FDir.file("report.doc"));
        form->AddFileToList(FDir.file("photos.zip"));
        form->TeEditButton1->setText(FDir.file("out"));
        form->ValueEdit->setText(QStringLiteral("secret"));
        form->Edit1->setText(QStringLiteral("secret"));
        // This comes after the queue, the folder and both passwords are filled in, so that the
        // button state checked next reflects all of them.
        form->UpdateFileToolButtons();
        EXPECT_TRUE(form->OkButton->isEnabled());
        return form;
    });
    Check(QStringLiteral("decrypt_files"), [this] {
        auto form = std::make_unique<bv::TDecryptFilesForm>(QString{});
        form->AddFileToList(FDir.file("report.doc.BSF"));
        form->TeEditButton1->setText(FDir.file("out"));
        form->ValueEdit->setText(QStringLiteral("secret"));
        form->UpdateFileToolButtons();
        EXPECT_TRUE(form->OkButton->isEnabled());
        return form;
    });
    Check(QStringLiteral("select_folder"), [this] {
        auto form = std::make_unique<bv::TSelDiskFolderForm>();
        form->MessageLabel->setText(QStringLiteral("Choose a folder to store the encrypted files in"));
        // The folder model may still be filling when the form is returned, which is what the timed
        // wait in Check allows for.
        form->SetPath(FDir.file("out"));
        return form;
    });
}
