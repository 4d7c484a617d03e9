#pragma once

#include "doc_view_fixture.h"

#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>

#include <functional>
#include <memory>
#include <vector>

namespace dv_test {

// The editor with the hooks a test calls directly.
class TestEditor : public dv::TDocViewEdit
{
public:
    using TCustomDocViewEdit::AdjustPopupMenuPos;
};

// An editor with the test view's style sheet and fixed metrics. Fill gives it one paragraph per text in the
// normal style, laid out in a shown window with the caret at the document start. Command runs a change the way
// the editing commands do: the before-change check, a group of the undo list, the change through the recording
// primitives, the layout and the change notification.
class EditorFixture : public DocViewFixture
{
protected:
    EditorFixture()
    {
        View.reset();
        Editor = std::make_unique<TestEditor>();
        Editor->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Editor->SetStyle(&Style);
    }
    ~EditorFixture() override { Editor.reset(); }

    dv::TDVEditDVData &Edit() { return Editor->EditData(); }

    // A key pressed and released in the editor as the keyboard sends it, and the events it posted handled.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(Editor.get(), &release);
        QApplication::processEvents();
    }

    void ShowEditor(int width = 320, int height = 200)
    {
        Editor->resize(width, height);
        Editor->show();
        Editor->HandleNeeded();
        QApplication::processEvents();
    }

    void Fill(const std::vector<QByteArray> &texts)
    {
        for (const QByteArray &text : texts)
            Edit().AddTextItem(text, NormalStyle, 0);
        ShowEditor();
        Editor->Format();
    }

    // False when the editor refused the change (nothing was done then).
    template <class Change> bool Command(Change change, uint8_t kind = dv::dvugItemModification)
    {
        if (!Editor->BeforeChange(false))
            return false;
        Edit().OpenUndoGroup(kind, QString(), true);
        change(Edit());
        Edit().FormatForced();
        Editor->Change();
        return true;
    }

    // Inserts text at the 1-based character index of item itemNo as one command.
    bool TypeAt(int itemNo, int index, const QByteArray &text)
    {
        return Command([&](dv::TDVEditDVData &data) { data.DoInsertSubstring(itemNo, index, text); });
    }

    // Appends a width x height picture with a spacing of 5 to the last paragraph (no layout); answers it.
    dv::TDVGraphicItemInfo &AddPicture(int width, int height)
    {
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(width, height);
        auto picture = std::make_unique<dv::TDVGraphicItemInfo>(&Edit(), std::move(bitmap), 0);
        picture->Spacing = 5;
        picture->ParaNo = -1;
        dv::TDVGraphicItemInfo &added = *picture;
        Edit().AddItem(QByteArray(), std::move(picture));
        return added;
    }

    std::unique_ptr<TestEditor> Editor;
};

// "ab" and a 40 x 30 picture with a spacing of 5 (a 50 x 40 draw item) in one paragraph, laid out.
class PictureEditorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        Edit().AddTextItem("ab", NormalStyle, 0);
        Picture = &AddPicture(40, 30);
        ShowEditor();
        Editor->Format();
    }
    const dv::TDVDrawLineInfo &PictureDrawItem() { return Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1)); }

    dv::TDVGraphicItemInfo *Picture = nullptr;
};

// Types text through key presses: '\r' as Return, '\b' as Backspace, anything else as that character.
inline void TypeKeys(const QString &text, const std::function<void(int key, const QString &keyText)> &key)
{
    for (const QChar ch : text) {
        if (ch == u'\r')
            key(Qt::Key_Return, QStringLiteral("\r"));
        else if (ch == u'\b')
            key(Qt::Key_Backspace, QString());
        else
            key(Qt::Key_X, QString(ch));
    }
}

} // namespace dv_test
