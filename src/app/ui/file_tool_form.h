#pragma once

#include "app/core/file_crypt_worker.h"
#include "app/core/file_queue.h"
#include "app/ui/elided_label.h"
#include "kit/nolt_combo_box.h"
#include "kit/win_magnet_form.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace bv {

class TFileQueueModel;

// The file encryption tool: a queue of files, the password (and for encryption the cipher), a
// destination folder, and a start button that runs the whole queue on a worker thread while a
// progress bar and Label1 follow it. During a run the close button reads "&Cancel" and stops the
// run; the file being written then leaves nothing behind. The queue, the column layout, the
// cipher choice, the destination and the placement are kept per user under "EncryptFiles" or
// "DecryptFiles"; nothing is kept without a user. TEncryptFilesForm and TDecryptFilesForm are the
// two directions.
class TFileToolForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    TFileToolForm(TFileCryptDirection direction, const QString &userName, QWidget *owner = nullptr);
    ~TFileToolForm() override;

    TFileCryptDirection Direction() const { return FDirection; }
    const TFileQueue &Queue() const;
    bool Running() const { return FWorker->Running(); }
    // The worker that runs the queue (tests hold a run through its OnRunStep).
    TFileCryptWorker &Worker() { return *FWorker; }

    // Picks the destination; SelectFolder unless replaced (tests script it).
    std::function<bool(const QString &message, const QString &caption, QString &path)> OnSelectFolder;

    // Queues a file that exists, at the end, unless it is queued already.
    void AddFileToList(const QString &path);
    void UpdateFileToolButtons();
    void LoadFileToolSettings();
    void SaveFileToolSettings();

    // The buttons' handlers.
    void TeButton1Click();     // add files
    void TeButton2Click();     // remove the selected file
    void TeButton3Click();     // remove all
    void TeEditButton1Click(); // choose the destination
    void MMButton4Click();     // help
    void OkButtonClick();      // start
    void vstHeaderClick(int column);

    TElidedLabel *Label1; // what the run is doing; a long file name loses its middle
    QProgressBar *ProgressBar1;
    QTreeView *vst;
    QPushButton *TeButton1;
    QPushButton *TeButton2;
    QPushButton *TeButton3;
    kit::TnoltComboBox *TeComboBox1 = nullptr; // encryption only
    QLineEdit *ValueEdit;
    QLineEdit *Edit1 = nullptr; // encryption only
    QLineEdit *TeEditButton1;
    QPushButton *MMButton4;
    QPushButton *OkButton;
    QPushButton *CancelButton;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // During a run, closing (Close, Escape, the close box) cancels the run and keeps the dialog
    // open; otherwise it stores the dialog's state and closes.
    void done(int result) override;

private:
    bool Encrypting() const { return FDirection == TFileCryptDirection::Encrypt; }
    QString SettingsKey() const;
    QGroupBox *BuildProgressGroup();
    QGroupBox *BuildQueueGroup();
    QGroupBox *BuildOptionsGroup();
    QGroupBox *BuildDestinationGroup();
    QLineEdit *NewPasswordEdit(const char *name);
    // Refuses a run with a message and focuses the control at fault; true when it may start.
    bool CheckStart();
    void StartRun();
    void SetRunning(bool running);
    void SortQueue();
    // Selects the queue's focused row (the first when none is focused).
    void SelectFocusedRow();
    void RunFileStarted(int row, const QString &fileName);
    void RunProgress(qint64 done, qint64 total);
    void RunFinished();

    TFileCryptDirection FDirection;
    QString FUserName;
    QString FLastOpenFolder; // where "Add file(s)" last took files from
    TFileQueueModel *FModel;
    TFileCryptWorker *FWorker;
    int FSortColumn = fqcFilename;
    Qt::SortOrder FSortDirection = Qt::AscendingOrder;
    int FRunRow = 0;
};

} // namespace bv
