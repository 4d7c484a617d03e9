#pragma once

#include <QByteArray>

namespace dv {

class TCustomDVData;
class TDVStyle;

// The content of a document before a load replaces it, to put back when the load fails: its items (with
// pictures, controls and document properties) in the native format, and the sizes of its style sheet's
// collections, which a load only appends to.
class TDVDocumentSnapshot
{
public:
    explicit TDVDocumentSnapshot(TCustomDVData &document);
    TDVDocumentSnapshot(const TDVDocumentSnapshot &) = delete;
    TDVDocumentSnapshot &operator=(const TDVDocumentSnapshot &) = delete;

    // False when the document could not be written: a load must then leave it alone.
    bool Taken() const { return FTaken; }
    // Empties the document and puts the content back; styles added since the snapshot are removed.
    void Restore();

private:
    TCustomDVData &FDocument;
    TDVStyle *FStyle;
    QByteArray FContent;
    bool FTaken = false;
    int FTextStyles = 0;
    int FParaStyles = 0;
    int FListStyles = 0;
};

} // namespace dv
