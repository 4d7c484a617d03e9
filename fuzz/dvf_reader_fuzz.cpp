// Feeds arbitrary bytes to the native-format reader, loading and inserting, with tables (item type -60) and
// the standard embedded controls (their bodies read into widgets) registered. A refused stream must leave the document
// as it was; a read document must write back without failing, and what it writes must read.
#include "fuzz_support.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/widget_control_classes.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>

namespace {

// A document that owns its style sheet, options, warnings and properties, so two instances share
// no state through these members and Snapshot can judge one document by itself.
class FuzzDocument : public dv::TCustomDVData
{
public:
    dv::TDVStyle Style;
    dv::TDVFOptions Options = dv::dvfoDefault | dv::dvfoLoadBack | dv::dvfoLoadLayout;
    dv::TDVFWarnings Warnings = 0;
    QList<QByteArray> Properties;

    uint16_t GetDocumentFlags() const override { return 0; }
    void SetDocumentFlags(uint16_t) override {}
    void GetJumpURL(int, QByteArray &) override {}
    void ControlAction(int, int, QObject *&) override {}
    // The signature is const yet returns a mutable pointer, hence the cast. Writing through it is
    // defined only while the document itself is not a const object, as holds for both documents in
    // ReadOnce.
    dv::TDVStyle *GetStyle() const override { return const_cast<dv::TDVStyle *>(&Style); }
    dv::TDVFOptions GetDVFOptions() const override { return Options; }
    dv::TDVFWarnings GetDVFWarnings() const override { return Warnings; }
    void SetDVFWarnings(dv::TDVFWarnings value) override { Warnings = value; }
    dv::TDVFReaderStyleMode GetDVFTextStylesReadMode() const override { return dv::dvf_sInsertMerge; }
    dv::TDVFReaderStyleMode GetDVFParaStylesReadMode() const override { return dv::dvf_sInsertMerge; }
    QList<QByteArray> *GetDocProperties() override { return &Properties; }
};

// Builds a text fingerprint that can be compared with ==. Item text goes in as hex, so a space or
// newline inside it cannot pass for a separator: "kept" becomes 6b657074. Styles and checkpoints
// enter by count only.
QByteArray Snapshot(const FuzzDocument &document)
{
    QByteArray state;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo &item = *document.GetItem(i);
        state += QByteArray::number(item.StyleNo) + ' ' + QByteArray::number(item.ParaNo) + ' ' +
                 QByteArray::number(item.ItemOptions) + ' ' + document.GetItemTextRaw(i).toHex() + '\n';
    }
    return state + QByteArray::number(document.Style.TextStyles().Count()) + ' ' +
           QByteArray::number(document.Style.ParaStyles().Count()) + ' ' +
           QByteArray::number(document.GetCheckpointCount());
}

void ReadOnce(const QByteArray &input, bool loadMode)
{
    FuzzDocument document;
    // Gives a refused read something to damage; with an empty document the comparison below would
    // prove little.
    document.AddTextItem("kept", 0, 0);
    const QByteArray before = Snapshot(document);
    fuzz::TInputDevice in(input);
    dv::TDVLayoutInfo layout;
    bv::TColor color = bv::clNone;
    dv::TDVFReadResult result;
    try {
        // Insert mode passes index 1, just past the single item at index 0.
        dv::ReadDVF(document, in, loadMode ? 0 : 1, &layout, nullptr, color, false, loadMode, result, loadMode);
    } catch (const dv::EDocViewError &) {
        // Only EDocViewError counts as a refusal. Any other exception leaves the function and ends
        // the fuzz run as a crash.
        fuzz::Check(Snapshot(document) == before);
        fuzz::Check(!layout.Loaded);
        return;
    }
    QByteArray written;
    fuzz::TOutputDevice out(written);
    fuzz::Check(dv::SaveDVF(document, out, false, nullptr, nullptr, bv::clNone));
    FuzzDocument again;
    fuzz::TInputDevice back(written);
    bv::TColor againColor = bv::clNone;
    // Runs outside the try block, so an exception over the writer's own output is a failure, not a
    // refusal.
    dv::LoadDVF(again, back, againColor, nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "dvf_reader_fuzz";
    static char *argv[] = {name, nullptr};
    // Runs once, on the first input. The platform variable must be set before the QApplication
    // constructor reads it.
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        dv::RegisterTableItemClass();
        auto *application = new QApplication(argc, argv);
        dv::RegisterEmbeddedControls();
        return application;
    }();
    (void)app;
    const QByteArray input = fuzz::Bytes(data, size);
    ReadOnce(input, true);
    ReadOnce(input, false);
    return 0;
}
