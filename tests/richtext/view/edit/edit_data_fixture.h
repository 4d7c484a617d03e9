#pragma once

#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_types.h"

#include "../controls/doc_view_fixture.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace dv_test {

// A view whose document is the editor's document data, with the editor's document flags.
class EditTestView : public dv::TDocView
{
public:
    EditTestView()
        : dv::TDocView(nullptr, [](dv::TCustomDocView &view) { return std::make_unique<dv::TDVEditDVData>(view); })
    {
        DocumentFlags =
            static_cast<uint16_t>((DocumentFlags | dv::dvflEditor) & ~(dv::dvflUseJumps | dv::dvflUseExternalLeading));
    }
};

// The test view's sheet and metrics with an editor's document. Command runs a change the way the editing
// commands do: a group of the undo list, the change, then the layout.
class EditDataFixture : public DocViewFixture
{
protected:
    EditDataFixture()
    {
        View = std::make_unique<EditTestView>();
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        View->SetStyle(&Style);
    }

    dv::TDVEditDVData &Edit() { return static_cast<dv::TDVEditDVData &>(View->DVData()); }

    // One paragraph per text, in the normal style, laid out in a shown window.
    void Fill(const std::vector<QByteArray> &texts)
    {
        for (const QByteArray &text : texts)
            Edit().AddTextItem(text, NormalStyle, 0);
        Show();
        View->Format();
    }

    template <class Change> void Command(Change change)
    {
        Edit().OpenUndoGroup(dv::dvugItemModification, QString(), true);
        change(Edit());
        Edit().FormatForced();
    }
    void Undo()
    {
        Edit().UndoList().Undo(Edit());
        Edit().FormatForced();
    }
    void Redo()
    {
        Edit().RedoList().Redo(Edit());
        Edit().FormatForced();
    }

    std::vector<QByteArray> ItemTexts()
    {
        std::vector<QByteArray> texts;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            texts.push_back(Edit().GetItemTextRaw(i));
        return texts;
    }
    std::vector<int> ParaNos()
    {
        std::vector<int> paraNos;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            paraNos.push_back(Edit().GetItemPara(i));
        return paraNos;
    }
    // Puts a new named checkpoint on item itemNo (recording nothing).
    void PutCheckpoint(int itemNo, const QByteArray &name)
    {
        auto checkpoint = std::make_unique<dv::TDVCPInfo>();
        checkpoint->Name = name;
        Edit().AttachCheckpoint(itemNo, std::move(checkpoint));
    }
    QByteArray CheckpointName(int itemNo)
    {
        const dv::TDVCPInfo *checkpoint = Edit().GetItemCheckpoint(itemNo);
        return checkpoint != nullptr ? checkpoint->Name : QByteArray("-");
    }
};

} // namespace dv_test
