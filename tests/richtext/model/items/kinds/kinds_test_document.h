#pragma once

#include "richtext/model/document/test_document.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/rtf_writer.h"

#include <QBuffer>
#include <QObject>

#include <vector>

namespace dv::testing {

// A root document with a real style sheet, DVF options and warnings, a parent control and hooks that
// record what the items ask of the host.
class KindsDocument : public TestDocument
{
public:
    TDVStyle Style;
    TDVFOptions DVFOptions = 0;
    TDVFWarnings Warnings = 0;
    TDVRTFOptions RTFOptions = 0;
    QObject ParentControl;
    QObject *NeededControl = nullptr;
    std::vector<std::pair<int, int>> ControlActions;
    QByteArray ComponentText;

    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    TDVFOptions GetDVFOptions() const override { return DVFOptions; }
    TDVRTFOptions GetRTFOptions() const override { return RTFOptions; }
    TDVFWarnings GetDVFWarnings() const override { return Warnings; }
    void SetDVFWarnings(TDVFWarnings value) override { Warnings = value; }
    QObject *GetParentControl() override { return &ParentControl; }
    QObject *DVFControlNeeded(const QByteArray &, const TDVTag &) override { return NeededControl; }
    // The names asked for; a picture 3 pixels wide is given for the name "known".
    std::vector<QByteArray> PicturesAsked;
    std::unique_ptr<TGraphic> DVFPictureNeeded(const QByteArray &name, const TDVTag &) override
    {
        PicturesAsked.push_back(name);
        if (name != "known")
            return nullptr;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(3, 2);
        return bitmap;
    }
    void ControlAction(int action, int itemNo, QObject *&) override { ControlActions.emplace_back(action, itemNo); }
    void SaveComponentToFile(const QByteArray &, QObject *, int saveFormat, QByteArray &text) override
    {
        text = ComponentText + QByteArray::number(saveFormat);
    }
};

// The RTF an item writes for itself in document with the RTF writer's tables at nesting level.
inline QByteArray ItemRTF(const TCustomDVItemInfo &item, TCustomDVData &document, TDVRTFTables &tables, int level = 0)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    item.SaveRTF(buffer, document, {}, tables, level);
    return rtf;
}

// What an item writes as its own HTML for a page in folder path.
inline QByteArray ItemHTML(const TCustomDVItemInfo &item, TCustomDVData *document, const QByteArray &path,
                           uint16_t options, bool css = false, const QByteArray &imagePrefix = "img")
{
    QByteArray html;
    QBuffer buffer(&html);
    buffer.open(QIODevice::WriteOnly);
    TDVHTMLSaveContext context;
    context.Path = path;
    context.ImagePrefix = imagePrefix;
    context.Options = options;
    context.CSS = css;
    item.SaveHTML(buffer, document, 0, {}, context);
    return html;
}

// A control of the view seen through the model's interface: plain values; its stream form is its width.
class FakeControl : public TDVItemControl
{
public:
    QObject Widget;
    int W = 40;
    int H = 20;
    int Left = 0;
    int TagValue = 0;
    int TopFromTagCalls = 0;
    bool Shown = true;
    QObject *Parent = nullptr;
    bool Focusable = false;
    bool Focused = false;

    QObject *Object() const override { return const_cast<QObject *>(&Widget); }
    QString ClassName() const override { return QStringLiteral("TFakeEdit"); }
    int Width() const override { return W; }
    int Height() const override { return H; }
    void SetWidth(int value) override { W = value; }
    void SetLeft(int value) override { Left = value; }
    int Tag() const override { return TagValue; }
    void SetTag(int value) override { TagValue = value; }
    void SetTopFromTag() override { ++TopFromTagCalls; }
    bool Visible() const override { return Shown; }
    void SetVisible(bool value) override { Shown = value; }
    QObject *ParentControl() const override { return Parent; }
    void SetParentControl(QObject *parent) override { Parent = parent; }
    bool CanTakeFocus() const override { return Focusable; }
    void SetFocus() override { Focused = Focusable; }
    QImage Image() const override
    {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    }
    bool SaveToStream(QIODevice &stream) const override { return stream.write(QByteArray::number(W)) > 0; }
    bool LoadFromStream(QIODevice &stream) override
    {
        bool ok = false;
        W = stream.readAll().toInt(&ok);
        return ok;
    }
};

// What an item's native-format record writer writes (itemNo 0, the given paragraph and name, whole item).
inline QByteArray SavedRecord(const TCustomDVItemInfo &item, TCustomDVData &document, int paraNo = 0,
                              const QByteArray &name = "", bool forceSameAsPrev = false)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    item.SaveDVF(buffer, &document, 0, paraNo, name, -1, forceSameAsPrev);
    return data;
}

// The lines an item wrote, CR LF removed.
inline std::vector<QByteArray> Lines(const QByteArray &data)
{
    std::vector<QByteArray> lines;
    for (const QByteArray &line : data.split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

// Feeds the data lines of a written record (header excluded) to a fresh item's ReadDVFLine.
template <class Item>
bool ReadRecord(Item &item, TCustomDVData &document, const std::vector<QByteArray> &lines, int readType)
{
    const int lineCount = static_cast<int>(lines.size()) - 1;
    QByteArray name;
    int readMode = 0;
    int readState = 0;
    for (int i = 0; i < lineCount; ++i)
        if (!item.ReadDVFLine(lines[static_cast<size_t>(i) + 1], &document, readType, i, lineCount, name, readMode,
                              readState))
            return false;
    return true;
}

} // namespace dv::testing
