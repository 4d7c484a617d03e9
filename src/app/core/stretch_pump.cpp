#include "app/core/stretch_pump.h"

#include "app/core/file_head_io.h"
#include "base/file_error.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace bv {

namespace {

void ReadStretch(QIODevice &in, std::span<std::uint8_t> data)
{
    if (!ReadExact(in, data)) {
        const QString reason = in.atEnd() ? QStringLiteral("unexpected end of data") : in.errorString();
        throw EFileError(QStringLiteral("Stream read error: %1").arg(reason));
    }
}

// One helper thread for the whole run, handed one job at a time: a thread that sleeps between jobs
// is woken quickly, where a new thread per stretch would queue behind a busy machine's work.
class THelperThread
{
public:
    THelperThread() : FThread([this] { Loop(); }) {}
    ~THelperThread()
    {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    THelperThread(const THelperThread &) = delete;
    THelperThread &operator=(const THelperThread &) = delete;

    void Start(std::function<void()> job)
    {
        {
            std::lock_guard lock(FMutex);
            FJob = std::move(job);
        }
        FWake.notify_all();
    }

    // Waits for the job started last; its exception is raised here.
    void Wait()
    {
        std::unique_lock lock(FMutex);
        FWake.wait(lock, [this] { return !FJob; });
        if (FError)
            std::rethrow_exception(std::exchange(FError, nullptr));
    }

private:
    void Loop()
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            FWake.wait(lock, [this] { return FStop || FJob; });
            if (!FJob)
                return;
            lock.unlock();
            std::exception_ptr error;
            try {
                FJob();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            FError = error;
            FJob = nullptr;
            FWake.notify_all();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::function<void()> FJob;
    std::exception_ptr FError;
    bool FStop = false;
    std::thread FThread;
};

} // namespace

bool PumpStretches(QIODevice &in, QIODevice &out, qint64 length, qint64 stretchSize,
                   const std::function<void(std::span<std::uint8_t>)> &transform,
                   const std::function<bool(qint64 done, qint64 total)> &progress)
{
    if (stretchSize <= 0)
        throw std::invalid_argument("stretch size must be positive");
    if (length <= 0)
        return true;
    // Two buffers: one is transformed while the other is written out and refilled.
    const auto bufferSize = std::size_t(std::min(length, stretchSize));
    std::array<std::unique_ptr<std::uint8_t[]>, 2> buffers;
    buffers[0].reset(new std::uint8_t[bufferSize]);
    std::optional<THelperThread> helper;
    if (length > stretchSize) {
        buffers[1].reset(new std::uint8_t[bufferSize]);
        helper.emplace();
    }
    auto stretchAt = [&](qint64 offset, const std::unique_ptr<std::uint8_t[]> &buffer) {
        return std::span(buffer.get(), std::size_t(std::min(stretchSize, length - offset)));
    };

    ReadStretch(in, stretchAt(0, buffers[0]));
    qint64 offset = 0;
    for (int current = 0;; current ^= 1) {
        const std::span<std::uint8_t> stretch = stretchAt(offset, buffers[current]);
        const qint64 next = offset + qint64(stretch.size());
        const auto &other = buffers[current ^ 1];
        // The other buffer holds the previous stretch, already transformed (none at the start).
        const bool hasPrevious = offset > 0;
        const bool hasNext = next < length;
        // The job holds only spans into the buffers and the devices, which outlive the helper: when
        // the transformation throws, the helper's destructor waits for the job before they go.
        if (helper) {
            const auto previous = hasPrevious ? stretchAt(offset - stretchSize, other) : std::span<std::uint8_t>();
            const auto following = hasNext ? stretchAt(next, other) : std::span<std::uint8_t>();
            helper->Start([&in, &out, previous, following] {
                if (!previous.empty())
                    WriteExact(out, previous);
                if (!following.empty())
                    ReadStretch(in, following);
            });
        }
        transform(stretch);
        if (helper)
            helper->Wait();
        if (!hasNext) {
            WriteExact(out, stretch);
            return !progress || progress(next, length);
        }
        if (progress && !progress(next, length))
            return false;
        offset = next;
    }
}

} // namespace bv
