#pragma once

#include "import_test_document.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QByteArray>

#include <initializer_list>
#include <string>
#include <vector>

namespace dv::testing {

inline QByteArray TableRtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "}";
}

// One table row: its definition (row keywords and cell definitions) and the text of its cells.
inline QByteArray Row(const QByteArray &definition, std::initializer_list<const char *> cells)
{
    QByteArray row = "\\trowd" + definition + "\\pard\\intbl ";
    for (const char *cell : cells)
        row += QByteArray(cell) + "\\cell ";
    return row + "\\row ";
}

// The first table of document; nullptr when it holds none.
inline TDVTableItemInfo *FindTable(const TCustomDVData &document)
{
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (auto *table = dynamic_cast<TDVTableItemInfo *>(document.GetItem(i)))
            return table;
    return nullptr;
}

// Imports rtf into document; the first table it made, nullptr when the import failed or made none.
inline const TDVTableItemInfo *ImportTable(ImportDocument &document, const QByteArray &rtf,
                                           TDVRTFReaderProperties options = TDVRTFReaderProperties())
{
    return Import(document, rtf, options) == 0 ? FindTable(document) : nullptr;
}

// The text of a document, its paragraphs separated by "/"; nested tables as "<table>".
inline std::string TextOf(const TCustomDVData &document)
{
    std::string text;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        if (i > 0 && item.IsParaStart())
            text += "/";
        text += item.StyleNo >= 0 ? document.GetItemTextA(i).toStdString() : "<" + std::to_string(item.StyleNo) + ">";
    }
    return text;
}

// Each item of document as "text|kind" (P starts a paragraph, L a line, C continues one; a non-text item is
// "<StyleNo>"), without its styles.
inline std::vector<std::string> ItemKinds(const TCustomDVData &document)
{
    std::vector<std::string> items;
    for (const std::string &line : Describe(document))
        items.push_back(line.substr(0, line.find("|s")));
    return items;
}

// The grid row by row: each slot is "-" where a spanning cell covers it, else the cell's text ("_" when it
// is empty) with its span as "{rows,cols}" when that is more than one slot.
inline std::vector<std::string> Grid(const TDVTableItemInfo &table)
{
    std::vector<std::string> rows;
    for (int r = 0; r < table.Rows->Count(); ++r) {
        std::string line;
        for (int c = 0; c < table.Rows->GetRow(r)->Count(); ++c) {
            if (c > 0)
                line += " ";
            const TDVTableCellData *cell = table.GetCell(r, c);
            if (cell == nullptr) {
                line += "-";
                continue;
            }
            const std::string text = TextOf(*cell);
            line += text.empty() ? "_" : text;
            if (cell->RowSpan > 1 || cell->ColSpan > 1)
                line += "{" + std::to_string(cell->RowSpan) + "," + std::to_string(cell->ColSpan) + "}";
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace dv::testing
