#pragma once

#include "doc_view_fixture.h"

#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <QApplication>
#include <QByteArray>

#include <memory>
#include <vector>

namespace dv_test {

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
        Editor = std::make_unique<dv::TDocViewEdit>();
        Editor->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Editor->SetStyle(&Style);
    }
    ~EditorFixture() override { Editor.reset(); }

    dv::TDVEditDVData &Edit() { return Editor->EditData(); }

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

    std::unique_ptr<dv::TDocViewEdit> Editor;
};

} // namespace dv_test
