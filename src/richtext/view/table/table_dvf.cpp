/*
 * Writes a table into a DVF document as one item record and reads it back line by line. The record
 * is a header, the name, the extra properties, a fixed line and, last, the rows as one block of
 * stream data. Reading tells these lines apart by position alone, so the order of writing and the
 * line count in the header have to agree. After loading, the table passes the after-loading step
 * on to the items inside its cells.
 */
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_dvf_stream.h"
#include "richtext/view/table/table_item_info.h"

#include <QIODevice>

namespace dv {

void TDVTableItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name, int,
                               bool forceSameAsPrev) const
{
    SaveDVFRows(stream, document, paraNo, name, forceSameAsPrev, {false, 0, Rows->Count()});
}

void TDVTableItemInfo::SaveDVFRows(QIODevice &stream, TCustomDVData *document, int paraNo, const QByteArray &name,
                                   bool forceSameAsPrev, const TDVTableStreamRange &range) const
{
    const bool binary = (DocumentDVFOptions(document) & dvfoSaveBinary) != 0;
    // The 3 stands for the name, the "1" line and the data line. With one extra property the
    // record has 4 lines, which ReadDVFLine sees as numbers 0 to 3.
    WriteItemDVFHeader(stream, *this, document, GetDVFExtraPropertyCount() + 3, paraNo,
                       binary ? dvfrtBinary : dvfrtText, forceSameAsPrev, TDVFOptionsRule::AsTheyAre);
    WriteLineToStream(stream, name);
    SaveDVFExtraProperties(stream);
    WriteLineToStream(stream, "1");
    WriteDVFData(stream, WriteTableStream(*this, range), binary);
}

bool TDVTableItemInfo::ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo,
                                   int lineCount, QByteArray &name, int &readMode, int &readState)
{
    if (lineNo == 0) {
        name = line;
        return true;
    }
    if (lineNo == lineCount - 1) {
        readMode = dvfrmSkipRest;
        bool decoded = false;
        const QByteArray data = ReadDVFData(line, readType == dvfrtBinary, decoded);
        if (!decoded)
            return false;
        // An error in the table stream is reported through the result, as undecodable data is, and
        // does not leave this method as an exception.
        try {
            ReadTableStream(data, *this);
            return true;
        } catch (const EDocViewError &) {
            return false;
        }
    }
    if (lineNo == lineCount - 2) {
        // The mode has to change one line early, before the binary data that follows is read. The
        // content of this line is not looked at.
        if (readType == dvfrtBinary)
            readMode = dvfrmBinary;
        return true;
    }
    return TDVFullLineItemInfo::ReadDVFLine(line, document, readType, lineNo, lineCount, name, readMode, readState);
}

int TDVTableItemInfo::GetDVFExtraPropertyCount() const
{
    // Has to add one exactly when SaveDVFExtraProperties writes the file name, since the header
    // announces the number of lines beforehand.
    return TDVFullLineItemInfo::GetDVFExtraPropertyCount() + (BackgroundImageFileName.isEmpty() ? 0 : 1);
}

void TDVTableItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVFullLineItemInfo::SaveDVFExtraProperties(stream);
    if (!BackgroundImageFileName.isEmpty())
        WriteDVFStringProperty(stream, dvespImageFileName, BackgroundImageFileName);
}

bool TDVTableItemInfo::GetStringProperty(int number, QByteArray &value) const
{
    if (number != dvespImageFileName)
        return TDVFullLineItemInfo::GetStringProperty(number, value);
    value = BackgroundImageFileName;
    return true;
}

bool TDVTableItemInfo::SetStringProperty(int number, const QByteArray &value)
{
    if (number != dvespImageFileName)
        return TDVFullLineItemInfo::SetStringProperty(number, value);
    BackgroundImageFileName = value;
    return true;
}

void TDVTableItemInfo::BeforeLoading(TDVLoadingKind format)
{
    TDVFullLineItemInfo::BeforeLoading(format);
    State &= static_cast<uint16_t>(~dvtsFresh);
}

void TDVTableItemInfo::AfterLoading(TDVLoadingKind format)
{
    TDVFullLineItemInfo::AfterLoading(format);
    // Positions of the grid for which GetCell answers nullptr are passed over.
    for (int r = 0; r < Rows->Count(); ++r)
        for (int c = 0; c < Rows->GetColCount(); ++c)
            if (TDVTableCellData *cell = GetCell(r, c))
                for (int i = 0; i < cell->GetItemCount(); ++i) {
                    cell->AddMarkerToList(i);
                    cell->GetItem(i)->AfterLoading(format);
                }
}

} // namespace dv
