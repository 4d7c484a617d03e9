#pragma once

#include "app/core/file_crypt_job.h"

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

namespace bv {

// Runs RunFileCrypt on a thread of its own so that the window stays responsive, and reports on
// the thread the worker belongs to through queued signals. One run at a time.
class TFileCryptWorker : public QObject
{
    Q_OBJECT

public:
    explicit TFileCryptWorker(QObject *parent = nullptr);
    // Cancels a run still going and waits for it.
    ~TFileCryptWorker() override;

    // Starts a run; ignored while one is running.
    void Start(TFileCryptRequest request);
    // Asks the run to stop after the data in hand; the file being written is dropped.
    void Cancel();
    bool Running() const { return FThread != nullptr; }
    // The outcome of the last run, once Finished was signalled.
    const TFileCryptResult &Result() const { return FResult; }

    // Called on the run's thread after each stretch of data, before a cancel is looked at. Tests
    // use it to hold a run at a known point.
    std::function<void(qint64 done, qint64 total)> OnRunStep;

Q_SIGNALS:
    void FileStarted(int row, const QString &fileName);
    void Progress(qint64 done, qint64 total);
    void Finished();

private:
    void ThreadDone();

    QThread *FThread = nullptr;
    std::atomic<bool> FCancel = false;
    TFileCryptResult FResult;
};

} // namespace bv
