#pragma once

#include "richtext/view/table/table_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace dv::testing {

// The grid as text: rows separated by " | ", slots by spaces; a slot holding a cell shows its spans as
// RowSpan x ColSpan, a covered slot ".".
inline std::string GridShape(const TDVTableRows &rows)
{
    std::string shape;
    for (int r = 0; r < rows.Count(); ++r) {
        if (r > 0)
            shape += " | ";
        for (int c = 0; c < rows.GetRow(r)->Count(); ++c) {
            if (c > 0)
                shape += ' ';
            const TDVTableCellData *cell = rows.GetCell(r, c);
            shape += cell != nullptr ? std::to_string(cell->RowSpan) + "x" + std::to_string(cell->ColSpan) : ".";
        }
    }
    return shape;
}

// The texts of the grid's cells: each cell's item texts joined by "+", cells as in GridShape.
inline std::string GridTexts(const TDVTableRows &rows)
{
    std::string texts;
    for (int r = 0; r < rows.Count(); ++r) {
        if (r > 0)
            texts += " | ";
        for (int c = 0; c < rows.GetRow(r)->Count(); ++c) {
            if (c > 0)
                texts += ' ';
            const TDVTableCellData *cell = rows.GetCell(r, c);
            if (cell == nullptr) {
                texts += '.';
                continue;
            }
            for (int i = 0; i < cell->GetItemCount(); ++i)
                texts += (i > 0 ? "+" : "") + cell->GetItemTextRaw(i).toStdString();
        }
    }
    return texts;
}

// Puts the text "<row><col>" into every cell's first item.
inline void LabelCells(TDVTableRows &rows)
{
    for (int r = 0; r < rows.Count(); ++r)
        for (int c = 0; c < rows.GetRow(r)->Count(); ++c)
            if (TDVTableCellData *cell = rows.GetCell(r, c))
                cell->SetItemTextRaw(0, QByteArray::number(r) + QByteArray::number(c));
}

// The grid's invariants: rows of one length, every slot covered by exactly one cell, every cell held by
// its row and in no undo record.
inline ::testing::AssertionResult GridIsSound(const TDVTableRows &rows)
{
    const int colCount = rows.GetColCount();
    std::vector<int> cover(static_cast<size_t>(rows.Count() * colCount), 0);
    for (int r = 0; r < rows.Count(); ++r) {
        if (rows.GetRow(r)->Count() != colCount)
            return ::testing::AssertionFailure() << "row " << r << " has " << rows.GetRow(r)->Count() << " slots";
        for (int c = 0; c < colCount; ++c) {
            const TDVTableCellData *cell = rows.GetCell(r, c);
            if (cell == nullptr)
                continue;
            if (cell->ListOwner != rows.GetRow(r) || cell->UndoHolder() != nullptr)
                return ::testing::AssertionFailure() << "cell " << r << "," << c << " is not held by its row";
            if (cell->RowSpan < 1 || cell->ColSpan < 1 || r + cell->RowSpan > rows.Count() ||
                c + cell->ColSpan > colCount)
                return ::testing::AssertionFailure() << "cell " << r << "," << c << " reaches out of the grid";
            for (int rr = r; rr < r + cell->RowSpan; ++rr)
                for (int cc = c; cc < c + cell->ColSpan; ++cc)
                    ++cover[static_cast<size_t>(rr * colCount + cc)];
        }
    }
    for (size_t i = 0; i < cover.size(); ++i)
        if (cover[i] != 1)
            return ::testing::AssertionFailure()
                   << "slot " << i / colCount << "," << i % colCount << " is covered " << cover[i] << " times";
    return ::testing::AssertionSuccess();
}

} // namespace dv::testing
