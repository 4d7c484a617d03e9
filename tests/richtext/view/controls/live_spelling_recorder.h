#pragma once

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/live_spelling.h"
#include "richtext/view/controls/live_spelling_control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace dv_test {

// The spelling check of a view for tests: it records the words the worker sends and calls the words of
// Misspelt misspelled.
class LiveSpellingRecorder
{
public:
    explicit LiveSpellingRecorder(dv::TCustomDocView &view) : FView(view)
    {
        view.OnSpellingCheck = [this](dv::TCustomDocView *, const QString &word, int, bool &misspelled) {
            std::lock_guard lock(FMutex);
            FWords.push_back(word.toStdString());
            misspelled = Misspelt.contains(word);
        };
    }

    // Lets the view's worker walk until it has checked everything; answers the words it sent since the last
    // call.
    std::vector<std::string> WalkToEnd()
    {
        dv::TDVWordEnumThread &worker = *dv::ViewLiveSpelling(FView).WordEnumThread;
        QElapsedTimer waited;
        waited.start();
        while ((worker.State != dv::TDVWordEnumThread::wsIdle || worker.DelayFlag) && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(worker.State, dv::TDVWordEnumThread::wsIdle);
        std::lock_guard lock(FMutex);
        return std::exchange(FWords, {});
    }

    // The marks of an item as "start+length" texts.
    static std::vector<std::string> Marks(const dv::TCustomDVItemInfo &item)
    {
        std::vector<std::string> marks;
        if (item.WordPainters != nullptr)
            for (int i = 0; i < item.WordPainters->Count(); ++i) {
                const dv::TDVWordPainter &painter = *item.WordPainters->GetPainter(i);
                marks.push_back(std::to_string(painter.StartOffs) + "+" + std::to_string(painter.Length));
            }
        return marks;
    }

    QStringList Misspelt{QStringLiteral("wrold"), QStringLiteral("herre"), QStringLiteral("Mispeled")};

private:
    dv::TCustomDocView &FView;
    std::mutex FMutex;
    std::vector<std::string> FWords;
};

} // namespace dv_test
