#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

namespace bvtest {

// Plays the person in front of the modal windows that the code under test opens. Each step runs
// once a modal window is active that is not the one the previous step ran on, and gets that
// window; a step should close its window or open the next one. A window that nobody expects
// (no step left, or the time is up) is rejected and noted in Errors, so a test fails rather than
// hangs. Only the script made last acts; an older one waits until the newer one is gone.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *window)>;

    explicit ModalScript(int timeoutMs = 10000) : FTimeoutMs(timeoutMs)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start();
        FClock.start();
        Current() = this;
    }
    ~ModalScript() override { Current() = FPrevious; }

    ModalScript &Then(Step step)
    {
        FSteps.push_back(std::move(step));
        return *this;
    }

    bool Done() const { return FSteps.empty(); }
    const QStringList &Errors() const { return FErrors; }

private:
    static ModalScript *&Current()
    {
        static ModalScript *current = nullptr;
        return current;
    }

    void Poll()
    {
        if (Current() != this)
            return;
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == FLast || FInStep.contains(window))
            return;
        if (FSteps.empty() || FClock.elapsed() > FTimeoutMs) {
            FErrors << QStringLiteral("unexpected window ") + window->objectName() + QStringLiteral(" \"") +
                           window->windowTitle() + QLatin1Char('"');
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
            return;
        }
        FLast = window;
        // Run from an event of its own: a step that opens a modal window blocks, and the poll
        // timer must be free to fire again inside that window's loop.
        QTimer::singleShot(0, this, [this, step = std::move(FSteps.front()), target = QPointer<QWidget>(window)] {
            if (!target)
                return;
            // The window belongs to this step until it returns, also while a window it opened
            // is being handled.
            FInStep.append(target);
            step(target);
            FInStep.removeOne(target);
        });
        FSteps.pop_front();
    }

    ModalScript *FPrevious = Current();
    QTimer FTimer;
    QElapsedTimer FClock;
    int FTimeoutMs;
    QPointer<QWidget> FLast;
    QList<QPointer<QWidget>> FInStep;
    std::deque<Step> FSteps;
    QStringList FErrors;
};

// The child of window with the given name and type; null when there is none.
template <class Widget> Widget *Find(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

} // namespace bvtest
