#include "app/core/file_crypt_worker.h"

#include <QThread>

namespace bv {

TFileCryptWorker::TFileCryptWorker(QObject *parent) : QObject(parent) {}

TFileCryptWorker::~TFileCryptWorker()
{
    if (FThread) {
        Cancel();
        FThread->wait();
        delete FThread;
    }
}

void TFileCryptWorker::Start(TFileCryptRequest request)
{
    if (FThread)
        return;
    FCancel = false;
    FResult = {};
    FThread = QThread::create([this, request = std::move(request)] {
        TFileCryptCallbacks callbacks;
        callbacks.FileStarted = [this](int row, const QString &fileName) {
            Q_EMIT FileStarted(row, fileName);
            return !FCancel.load();
        };
        callbacks.Progress = [this](qint64 done, qint64 total) {
            if (OnRunStep)
                OnRunStep(done, total);
            Q_EMIT Progress(done, total);
            return !FCancel.load();
        };
        FResult = RunFileCrypt(request, callbacks);
    });
    connect(FThread, &QThread::finished, this, &TFileCryptWorker::ThreadDone);
    FThread->start();
}

void TFileCryptWorker::Cancel()
{
    FCancel = true;
}

void TFileCryptWorker::ThreadDone()
{
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    Q_EMIT Finished();
}

} // namespace bv
