// Feeds arbitrary bytes to the RTF reader, as a pasted or imported document could carry them. Every
// event is assigned, so that each path of the reader runs, and the handlers read the group state and
// tables the way the importing view does. The first byte picks the switches; with bit 6 set pictures and
// objects are taken (linked picture files are answered by the import event, so no file is opened). A read must end with
// one of the reader's result codes, keep its bounds and leave its look-ups consistent.
#include "fuzz_support.h"
#include "gui_application.h"
#include "richtext/model/rtf/rtf_reader.h"

namespace {

using fuzz::Check;

// Touches what a consumer reads during an event, so that the sanitizers see stale or bad records.
void ReadState(dv::TDVRTFReader *reader)
{
    dv::TDVRTFReaderState &state = reader->GroupState();
    const dv::TDVRTFParaProperties &para = state.ParaProps;
    if (para.Tabs())
        for (int i = 0; i < para.Tabs()->Count(); ++i)
            Check(para.Tabs()->GetTab(i)->Align <= 3);
    Check(state.CharProps.FontIndex >= 0);
    Check(para.NestingLevel >= 0 && para.NestingLevel <= dv::TDVRTFReader::rtf_MaxTableNesting);
    if (const dv::TDVRTFRowProperties *row = state.RowProps())
        Check(row->Cells.Count() <= dv::TDVRTFRowProperties::rtf_MaxCells);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartGuiApplication();
    if (size == 0)
        return 0;
    dv::TDVRTFReader reader;
    reader.TabsAsSeparateText = data[0] & 1;
    reader.ConvertHighlight = static_cast<dv::TDVRTFHighlightConvert>((data[0] >> 1) % 3);
    reader.DefCodePage = (data[0] & 8) ? 1251 : 0;
    int64_t openTables = 0;
    reader.OnNewText = [](dv::TDVRTFReader *sender, const QByteArray &, dv::TDVRTFPosition position) {
        Check(position <= dv::rtf_ts_NewPara);
        ReadState(sender);
    };
    if (data[0] & 16)
        reader.OnNewUnicodeText = [](dv::TDVRTFReader *sender, const QString &text, dv::TDVRTFPosition) {
            Check(!text.isEmpty());
            ReadState(sender);
        };
    reader.OnTable = [&openTables](dv::TDVRTFReader *sender, dv::TDVRTFTableEventKind kind) {
        if (kind == dv::rtf_te_Start)
            ++openTables;
        else if (kind == dv::rtf_te_End)
            --openTables;
        Check(openTables >= 0 && openTables <= dv::TDVRTFReader::rtf_MaxTableNesting);
        ReadState(sender);
    };
    reader.OnUpdateMarker = [](dv::TDVRTFReader *sender) { ReadState(sender); };
    reader.OnRequiredPageBreak = [](dv::TDVRTFReader *sender) { ReadState(sender); };
    reader.OnHeaderFooter = [&data](dv::TDVRTFReader *, dv::TDVRTFHeaderFooterType type, bool, bool &supported) {
        Check(type == dv::rtf_hf_Header || type == dv::rtf_hf_Footer);
        supported = data[0] & 32;
    };
    reader.OnProgress = [](dv::TDVRTFReader *, dv::TDVRTFProgressStage stage, uint8_t percent) {
        Check(stage <= dv::rtf_ps_Ending && percent <= 100);
    };

    if (data[0] & 64) {
        reader.ExtractMetafileBitmaps = data[0] & 128;
        reader.OnNewPicture = [&data](dv::TDVRTFReader *sender, dv::TDVRTFPicture *picture,
                                      std::unique_ptr<dv::TGraphic> &graphic, dv::TDVRTFPosition position,
                                      const QString &, bool &inserted) {
            Check(position <= dv::rtf_ts_NewPara);
            if (picture) {
                Check(picture->Data.pos() == 0);
                Check(picture->Data.readAll().size() == picture->Data.size());
            }
            if (graphic)
                Check(graphic->Width() >= 0 && graphic->Height() >= 0 &&
                      graphic->DrawnImage().size() == QSize(graphic->Width(), graphic->Height()));
            ReadState(sender);
            inserted = data[0] & 32;
        };
        reader.OnNewObject = [&data](dv::TDVRTFReader *sender, dv::TDVRTFObject *object, dv::TDVRTFPosition,
                                     bool &inserted) {
            Check(object->Data.pos() == 0);
            ReadState(sender);
            inserted = data[0] & 4;
        };
        reader.OnImportPicture = [](dv::TDVRTFReader *, const QString &location, std::unique_ptr<dv::TGraphic> &graphic,
                                    bool &invalid) {
            auto bitmap = std::make_unique<dv::TBitmap>();
            bitmap->SetSize(2, 2);
            graphic = std::move(bitmap);
            invalid = location.size() % 2;
        };
    }

    fuzz::TInputDevice device(fuzz::Bytes(data + 1, size - 1));
    const uint8_t result = reader.ReadFromStream(device);
    Check(result <= dv::rtf_ec_HandlerException && result != 8);
    Check(result != dv::rtf_ec_HandlerException && result != dv::rtf_ec_BadTable && result != dv::rtf_ec_Assertion);
    // Damaged escapes and pictures are skipped: they never end a read.
    Check(result != dv::rtf_ec_InvalidHex && result != dv::rtf_ec_InvalidPicture);
    for (int i = 0; i < reader.Lists().Count(); ++i)
        Check(reader.Lists().GetList(i)->ListId() ==
              reader.Lists().GetList(reader.Lists().FindListIndex(reader.Lists().GetList(i)->ListId()))->ListId());
    return 0;
}
