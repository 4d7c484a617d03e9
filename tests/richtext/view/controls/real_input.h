#pragma once

#include "editor_fixture.h"

#include "plain_text_model.h"

#include <QTest>

namespace dv_test {

// An editor of Unicode text styles driven by real key and mouse events, read back as plain text (a line feed
// between lines) with its caret and selection as indices into that text.
class RealInputFixture : public EditorFixture
{
protected:
    RealInputFixture()
    {
        for (int i = 0; i < Style.TextStyles().Count(); ++i)
            Style.TextStyles()[i]->Unicode = true;
    }

    // An empty document in a shown, focused editor of the given width, measured with the system's fonts.
    void ShowEmpty(int width)
    {
        Editor->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        Edit().AddTextItem("", NormalStyle, 0);
        ShowEditor(width, 300);
        Editor->Format();
        Editor->setFocus();
    }

    // Each character typed by its own key press.
    void Type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, Editor.get(), ch == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Editor.get(), key, modifiers);
    }

    QString Text() { return dv_run::TPlainDocument::Read(Edit()).Text; }
    int Caret()
    {
        return dv_run::TPlainDocument::Read(Edit()).Index(Edit(), Editor->CaretItemNo(), Editor->CaretOffset());
    }
    // The selection's anchor and moving end; both the caret without a selection.
    std::pair<int, int> Selection()
    {
        if (!Edit().SelectionExists(false, false))
            return {Caret(), Caret()};
        int startNo = 0, endNo = 0, startOffs = 0, endOffs = 0;
        Edit().GetSelectionBoundsEx(startNo, endNo, startOffs, endOffs, false);
        const dv_run::TPlainDocument plain = dv_run::TPlainDocument::Read(Edit());
        return {plain.Index(Edit(), startNo, startOffs), plain.Index(Edit(), endNo, endOffs)};
    }
};

} // namespace dv_test
