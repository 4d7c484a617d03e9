#pragma once

#include "richtext/view/controls/chosen_link.h"

#include <memory>

namespace dv {

class TCustomDVFormattedData;
class TCustomDVItemInfo;

// What the control keeps of a chosen nested document (a table cell whose in-place editor may be open).
// A document cannot answer the control's questions itself: its own GetContentData answers a document,
// the control's one a link, so a link stands between them.
class TDVChosenDocumentLink final : public TDVChosenData
{
public:
    explicit TDVChosenDocumentLink(TCustomDVFormattedData &document) : Document(document) {}

    TCustomDVFormattedData &Document;

    // This link while the document holds its own content; else the link of the document that does (the
    // in-place editor's), kept until the content moves elsewhere.
    TDVChosenData *GetContentData() override;
    void DeselectWithoutEvent() override;
    QWidget *GetInplaceEditor() override;
    // The link stands for document, itself or as the document its content lives in.
    bool StandsFor(const TCustomDVFormattedData *document);

private:
    std::unique_ptr<TDVChosenDocumentLink> FContentLink;
};

// The item (a table) that owns the control's in-place editor, as the control sees it.
class TDVChosenItemLink final : public TDVChosenItem
{
public:
    explicit TDVChosenItemLink(TCustomDVItemInfo &item) : Item(item) {}

    TCustomDVItemInfo &Item;

    void Unchoose() override;
};

// item no longer holds the in-place editor of a control: a table drops its chosen cell (and closes its
// editor).
void UnchooseItem(TCustomDVItemInfo &item);

} // namespace dv
