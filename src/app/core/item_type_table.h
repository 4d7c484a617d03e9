#pragma once

#include "app/core/item_field.h"

#include <QString>

#include <cstdint>
#include <span>

namespace bv {

// The type codes stored in TItemNodeData::ItemType.
enum TItemType : int32_t {
    itGeneral = 0,
    itAtmCashCard = 20,
    itBanking = 30,
    itCreditCard = 40,
    itOfficeBusiness = 50,
    itSoftware = 60,
    itWebsite = 70,
};

enum class TEditorControlKind : uint8_t { Edit, Memo, DateEdit };

// One control on an item type's page of the item editor, top to bottom.
struct TEditorControl
{
    TItemField Field;
    const char *Caption;     // the label above the control
    const char *ControlName; // object name of the edit or memo
    TEditorControlKind Kind;
    const char *LinkButton; // object name of the link button beside it, or nullptr
    int CalendarTag;        // tag of the calendar button beside a date edit, else -1
};

// One row of the details pane. The printout prints the same rows, in the same order, as
// "label: \t value" lines, except that SecondText comes last, under SecondTextPrintLabel.
struct TDetailsRow
{
    TItemField Field;
    const char *Label;
    bool Wrap; // drawn word-wrapped, growing the row
    bool Link; // a double click opens the value as a link
};

// Everything the item list, editor, details pane and printout need to know about one item type.
struct TItemTypeInfo
{
    TItemType Type;
    const char *Caption; // "General", "ATM Cash Card", ...
    int EditorPage;      // the item editor's page 0..6
    int ImageIndex;      // the type picture 0..6; the type filter's index is ImageIndex + 1
    std::span<const TEditorControl> EditorControls;
    std::span<const TDetailsRow> DetailsRows;
    const char *SecondTextPrintLabel; // the printout's heading of SecondText, or nullptr

    QString CaptionText() const { return QString::fromLatin1(Caption); }
};

// The seven types in the order of the editor's pages: General, Banking, ATM Cash Card, Credit Card,
// Office and Business, Software, Website.
std::span<const TItemTypeInfo> ItemTypes();

// The type of a stored code, or nullptr for a code that names no type.
const TItemTypeInfo *FindItemType(int32_t code);

// The caption of a stored code; empty for a code that names no type.
QString ItemTypeCaption(int32_t code);

} // namespace bv
