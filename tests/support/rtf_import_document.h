#pragma once

// A document that RTF is imported into outside a view, as the import benchmark and fuzz target use it: a
// root document with its own style sheet and the marker list of its lists. Linked pictures are answered
// with a small bitmap, so that no file named in the RTF is ever opened.

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace dv_test {

class RTFImportDocument : public dv::TCustomDVData
{
public:
    ~RTFImportDocument() override { Clear(); }

    dv::TDVStyle Style;
    std::unique_ptr<dv::TDVMarkerList> Markers;

    dv::TDVStyle *GetStyle() const override { return const_cast<dv::TDVStyle *>(&Style); }
    uint16_t GetDocumentFlags() const override { return 0; }
    void SetDocumentFlags(uint16_t) override {}
    void GetJumpURL(int, QByteArray &) override {}
    void ControlAction(int, int, QObject *&) override {}
    dv::TDVMarkerList *GetMarkerList(bool create) override
    {
        if (!Markers && create)
            Markers = std::make_unique<dv::TDVMarkerList>();
        return Markers.get();
    }
    void DestroyMarkerList() override { Markers.reset(); }
    std::unique_ptr<dv::TGraphic> ImportPicture(const QByteArray &, int, int) override
    {
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(2, 2);
        return bitmap;
    }
};

// Reads rtf into document at itemNo with the options, as the editor's insertion does; itemNo receives the
// first placed item. The result is the reader's result code.
inline uint8_t ImportRTF(dv::TCustomDVData &document, const QByteArray &rtf, dv::TDVRTFReaderProperties &options,
                         int &itemNo)
{
    QBuffer buffer;
    buffer.setData(rtf);
    buffer.open(QIODevice::ReadOnly);
    return options.ReadRTF(buffer, document, itemNo);
}

} // namespace dv_test
