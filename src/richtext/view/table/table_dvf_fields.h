#pragma once

#include "richtext/model/streaming/persistent.h"

namespace dv {

class TDVTableCellData;
class TDVTableItemInfo;

// The published properties of a table as the component streaming writes them (each only when it differs
// from its default, in the order of declaration), followed by the table's defined property "BackgroundImg".
// The table is only read while writing.
class TDVTableFields : public TDVPersistent
{
public:
    explicit TDVTableFields(TDVTableItemInfo &table) : Table(table) {}

    TDVTableItemInfo &Table;

    QString ClassName() const override { return QStringLiteral("TDVTableItemInfo"); }
    const TDVPropertyTable *PropertyTable() const override;
};

// The published properties of a cell as the component streaming writes them, followed by the cell's
// defined properties "Data" (its content as a DVF block) and "BackgroundImg". Cell is the cell written or
// read; one object serves every cell of a table in turn.
class TDVCellFields : public TDVPersistent
{
public:
    TDVTableCellData *Cell = nullptr;

    QString ClassName() const override { return QStringLiteral("TDVTableCellData"); }
    const TDVPropertyTable *PropertyTable() const override;
};

} // namespace dv
