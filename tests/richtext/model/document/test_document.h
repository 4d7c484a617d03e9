/*
 * Supplies a document tree that works without a view: a style sheet made of plain tables, a
 * document that can be root or cell, and items to fill it with. A table item owns its cell
 * documents, and each cell points back to its parent document and item. GetNestedDocument walks
 * down the tree and GetParentInfo walks up, both naming a cell by a TestCellPlace. Options, style
 * sheet and marker registry are kept at the root, so a test sets them there only.
 */
#pragma once

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/items/style_sheet_queries.h"

#include <QByteArray>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dv::testing {

// A style sheet answered from three small tables.
class TestStyleSheet : public TDVStyleSheetQueries
{
public:
    // One entry layout serves text, paragraph and list styles; each kind uses just the fields that
    // matter to it.
    struct Style
    {
        bool Standard = false;
        // Base style first, next style second; -1 means no reference.
        std::array<int, 2> References{-1, -1};
        int DefStyleNo = -1;
        bool Unicode = false;
        bool JoinProtected = false;
    };

    // The braces give element counts, as a number does not convert to Style: three text styles,
    // two paragraph styles and no list style.
    std::vector<Style> Text{3};
    std::vector<Style> Para{2};
    std::vector<Style> List{0};
    int DefUnicode = -1;
    int Spaces = 2;

    std::vector<Style> &Styles(TDVStyleKind kind)
    {
        return kind == TDVStyleKind::Text ? Text : kind == TDVStyleKind::Para ? Para : List;
    }
    const std::vector<Style> &Styles(TDVStyleKind kind) const
    {
        // The cast lets both overloads share one selection; the result is handed out as const
        // again.
        return const_cast<TestStyleSheet *>(this)->Styles(kind);
    }
    // Out-of-range numbers answer the first style, as the placeholder does.
    static const Style &At(const std::vector<Style> &styles, int index)
    {
        // Static, so the returned reference stays valid. It has all flags off and no references,
        // which lets a caller ask about any number, negative ones included.
        static const Style placeholder;
        return index >= 0 && index < static_cast<int>(styles.size()) ? styles[static_cast<size_t>(index)] : placeholder;
    }

    int StyleCount(TDVStyleKind kind) const override { return static_cast<int>(Styles(kind).size()); }
    bool IsStandard(TDVStyleKind kind, int index) const override { return At(Styles(kind), index).Standard; }
    int Reference(TDVStyleKind kind, int index, int reference) const override
    {
        return At(Styles(kind), index).References[static_cast<size_t>(reference)];
    }
    void SetReference(TDVStyleKind kind, int index, int reference, int value) override
    {
        // Unlike the reading methods this does not go through At, so index must name an existing
        // style.
        Styles(kind)[static_cast<size_t>(index)].References[static_cast<size_t>(reference)] = value;
    }
    int ParaDefStyleNo(int paraNo) const override { return At(Para, paraNo).DefStyleNo; }
    bool TextStyleUnicode(int styleNo) const override { return At(Text, styleNo).Unicode; }
    bool TextStyleJoinProtected(int styleNo) const override { return At(Text, styleNo).JoinProtected; }
    int TextStyleCodePage(int) const override { return 1252; }
    int SpacesInTab() const override { return Spaces; }
    int DefUnicodeStyle() const override { return DefUnicode; }
    void SetDefUnicodeStyle(int styleNo) override { DefUnicode = styleNo; }
};

// A document that is its own root, or a nested document inside an item of a parent document.
class TestDocument : public TCustomDVData
{
public:
    // Read only at the root: a nested document answers with its parent's options, whatever is
    // stored here.
    TDVOptions Options = 0;
    // Not owned; the sheet has to outlive the document. Cells leave it null and ask their parent.
    TestStyleSheet *Sheet = nullptr;
    // Null for a root. AddCell sets this together with ParentItem and CellIndex, and GetParentInfo
    // relies on all three.
    TestDocument *Parent = nullptr;
    const TCustomDVItemInfo *ParentItem = nullptr;
    int CellIndex = -1;
    // One "action:text" entry per ItemAction call, in call order, with the text as it was before
    // ChangedInsertText replaced it.
    std::vector<std::string> Actions;
    // When not empty, replaces the text of each item being inserted, as a host's handler might.
    QByteArray ChangedInsertText;

    TDVOptions GetOptions() const override { return Parent != nullptr ? Parent->GetOptions() : Options; }
    void SetOptions(TDVOptions value) override { Options = value; }
    uint16_t GetDocumentFlags() const override { return 0; }
    void SetDocumentFlags(uint16_t) override {}
    QByteArray Delimiters = " .,;";
    void GetDelimiters(QByteArray &text) override { text = Delimiters; }
    void GetJumpURL(int, QByteArray &) override {}
    void ControlAction(int, int, QObject *&) override {}
    TCustomDVData *GetParentData() const override { return Parent; }
    TCustomDVData *GetAbsoluteParentData() const override { return Parent; }
    TDVStyleSheetQueries *GetStyleSheetQueries() const override
    {
        return Parent != nullptr ? Parent->GetStyleSheetQueries() : Sheet;
    }
    // The root keeps the marker registry of the tree, as the view's document does.
    std::unique_ptr<TDVMarkerList> Markers;
    // A cell leaves the request to the base class, so its markers join the registry of the tree.
    // At the root the result is null until someone asks with create set.
    TDVMarkerList *GetMarkerList(bool create) override
    {
        if (Parent != nullptr)
            return TCustomDVData::GetMarkerList(create);
        if (!Markers && create)
            Markers = std::make_unique<TDVMarkerList>();
        return Markers.get();
    }
    // Pointers obtained from GetMarkerList dangle after this, and the next call with create set
    // starts an empty registry.
    void DestroyMarkerList() override
    {
        if (Parent != nullptr)
            TCustomDVData::DestroyMarkerList();
        else
            Markers.reset();
    }
    void GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store) override;
    void ItemAction(int action, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document) override
    {
        Actions.push_back(std::to_string(action) + ":" + text.toStdString());
        if (action == dviaInserting && !ChangedInsertText.isEmpty())
            text = ChangedInsertText;
        // Called last, so that the base class already sees the replaced text.
        TCustomDVData::ItemAction(action, item, text, document);
    }

    // Appends a text and returns the index of the last item. A paraNo of -1 continues the current
    // paragraph; 0 or more starts a new one with that style.
    int AddText(const QByteArray &text, int styleNo = 0, int paraNo = -1)
    {
        AddTextItem(text, styleNo, paraNo);
        return GetItemCount() - 1;
    }
};

// The place of a cell inside a TestTableItem.
class TestCellPlace : public TDVStoreSubDVData
{
public:
    explicit TestCellPlace(int cell) : Cell(cell) {}
    int Cell;
    std::unique_ptr<TDVStoreSubDVData> Duplicate() const override { return std::make_unique<TestCellPlace>(Cell); }
    int Compare(const TDVStoreSubDVData &other) const override
    {
        // Negative, zero or positive by cell order. The other place must be a TestCellPlace too,
        // as the cast does not check it.
        return Cell - static_cast<const TestCellPlace &>(other).Cell;
    }
};

// A whole-line item holding nested documents, one per cell.
class TestTableItem : public TDVFullLineItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TestTableItem(TCustomDVData *document) : TDVFullLineItemInfo(document) { StyleNo = dvsTable; }
    TDVItemClass ClassType() const override { return &ClassInfo; }

    std::vector<std::unique_ptr<TestDocument>> Cells;

    // The cells are emptied while they are still whole documents, so that their items leave the registries
    // of the document tree.
    ~TestTableItem() override
    {
        for (auto &cell : Cells)
            cell->Clear();
    }

    // The table keeps ownership; the pointer stays valid while the table lives, even after the
    // table moves into a document or gets more cells. The owner must be the document that will
    // receive the table, or GetParentInfo looks for it in the wrong place.
    TestDocument *AddCell(TestDocument &owner)
    {
        auto cell = std::make_unique<TestDocument>();
        cell->Parent = &owner;
        cell->ParentItem = this;
        // Taken before the cell is stored, so the size equals its own future index.
        cell->CellIndex = static_cast<int>(Cells.size());
        Cells.push_back(std::move(cell));
        return Cells.back().get();
    }

    // Steps through the cells, with store as both the current place and the result. In a table of
    // three cells, "next" from cell 1 gives cell 2; from cell 2 it gives index 3, so store is
    // emptied and null returned.
    TCustomDVData *GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const override
    {
        int index = -1;
        if (position == dvndFirst)
            index = 0;
        else if (position == dvndLast)
            index = static_cast<int>(Cells.size()) - 1;
        else if (store && (position == dvndNext || position == dvndPrev))
            index = static_cast<TestCellPlace &>(*store).Cell + (position == dvndNext ? 1 : -1);
        // Also catches a table without cells, where "last" gives -1, and a "next" or "previous"
        // without a starting place.
        if (index < 0 || index >= static_cast<int>(Cells.size())) {
            store.reset();
            return nullptr;
        }
        store = std::make_unique<TestCellPlace>(index);
        return Cells[static_cast<size_t>(index)].get();
    }
};
// Defined inline so that several test sources can include this header and still share one object,
// whose address identifies the class.
inline const TDVItemClassInfo TestTableItem::ClassInfo{"TestTableItem", &TDVFullLineItemInfo::ClassInfo,
                                                       &ConstructItem<TestTableItem>};

// Placed down here because it needs the complete TestCellPlace.
inline void TestDocument::GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store)
{
    if (Parent == nullptr) {
        TCustomDVData::GetParentInfo(itemNo, store);
        return;
    }
    // Looked up on each call rather than stored, so it stays right when items are added or removed
    // before the table.
    itemNo = Parent->GetItemNo(ParentItem);
    store = std::make_unique<TestCellPlace>(CellIndex);
}

// A plain rectangular item whose type code the test chooses.
class TestObjectItem : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TestObjectItem(TCustomDVData *document) : TDVRectItemInfo(document) {}
    TDVItemClass ClassType() const override { return &ClassInfo; }
};
inline const TDVItemClassInfo TestObjectItem::ClassInfo{"TestObjectItem", &TDVRectItemInfo::ClassInfo,
                                                        &ConstructItem<TestObjectItem>};

// Creates an item without a document, ready for AddItem. Only the type code sets it apart, so the
// same class can pose as a picture or a list marker.
inline std::unique_ptr<TCustomDVItemInfo> MakeObject(int styleNo, int paraNo = -1)
{
    auto item = std::make_unique<TestObjectItem>(nullptr);
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    return item;
}

// Goes through CreateItem, so the item's class is the one the library itself picks for this style
// number.
inline std::unique_ptr<TCustomDVItemInfo> MakeText(int styleNo, int paraNo = -1)
{
    std::unique_ptr<TCustomDVItemInfo> item = CreateItem(styleNo, nullptr);
    item->ParaNo = paraNo;
    return item;
}

} // namespace dv::testing
