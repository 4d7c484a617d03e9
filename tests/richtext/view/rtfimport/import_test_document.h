#pragma once

#include "platform/sys_color.h"
#include "richtext/model/document/test_document.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv::testing {

// A root document with a real style sheet that records what the import asks of its host: hyperlinks,
// linked pictures and progress. Screen resolution 96 pixels per inch: 15 twips make a pixel.
class ImportDocument : public TestDocument
{
public:
    ImportDocument()
    {
        ScreenPPIOverride = 96;
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        // Tabs become spaces unless a test asks for tab items.
        Style.SpacesInTab = 4;
    }
    ~ImportDocument() override { Clear(); }

    TDVStyle Style;
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    TDVStyleSheetQueries *GetStyleSheetQueries() const override { return TCustomDVData::GetStyleSheetQueries(); }

    struct Link
    {
        QByteArray Target;
        QByteArray Extras;
        int DocFormat;
        int StyleNo;
    };
    std::vector<Link> Links;
    // The text style the host gives hyperlinks (-1 keeps the import's), and the item type of linked pictures.
    int LinkTextStyle = -1;
    int LinkPictureStyle = -1;
    void ReadHyperlink(const QByteArray &target, const QByteArray &extras, int docFormat, int &styleNo, TDVTag &tag,
                       QByteArray &) override
    {
        Links.push_back(Link{target, extras, docFormat, styleNo});
        if (styleNo >= 0 && LinkTextStyle >= 0)
            styleNo = LinkTextStyle;
        if (styleNo < 0 && LinkPictureStyle != -1)
            styleNo = LinkPictureStyle;
        tag = TDVTag::FromInteger(static_cast<int32_t>(Links.size()));
    }

    std::vector<QByteArray> PicturesAsked;
    std::unique_ptr<TGraphic> ImportPicture(const QByteArray &location, int, int) override
    {
        PicturesAsked.push_back(location);
        if (!location.endsWith("known.bmp"))
            return nullptr;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(5, 4);
        return bitmap;
    }

    std::vector<std::pair<int, int>> Progress;
    bool WantsProgress = false;
    bool HasProgressHook() override { return WantsProgress; }
    void DoProgress(int, int stage, int percent) override { Progress.emplace_back(stage, percent); }

    // Refuses every insertion through InsertItem (the editor's refusal of a protected place).
    bool Refuse = false;
    // Joins the next text item onto the text item before the insertion place, as the editor does at its caret.
    bool MergeText = false;
    bool InsertItem(int &itemNo, QByteArray &text, int &listNo, bool &flag, bool editing,
                    std::unique_ptr<TCustomDVItemInfo> &item) override
    {
        if (Refuse)
            return false;
        if (MergeText && item->StyleNo >= 0 && itemNo > 0 && GetItem(itemNo - 1)->StyleNo >= 0) {
            SetItemTextRaw(itemNo - 1, GetItemTextRaw(itemNo - 1) + text);
            item.reset();
            MergeText = false;
            return true;
        }
        return TestDocument::InsertItem(itemNo, text, listNo, flag, editing, item);
    }
};

// Options that find or add equal text and paragraph styles (and so import lists).
inline TDVRTFReaderProperties AddingOptions()
{
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsAddIfNeeded;
    options.ParaStyleMode = dvrsAddIfNeeded;
    return options;
}

// Reads rtf into document at itemNo with the options; itemNo receives the first placed item.
inline uint8_t Import(TCustomDVData &document, const QByteArray &rtf, TDVRTFReaderProperties &options, int &itemNo)
{
    QByteArray data = rtf;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return options.ReadRTF(buffer, document, itemNo);
}

inline uint8_t Import(TCustomDVData &document, const QByteArray &rtf, TDVRTFReaderProperties &options)
{
    int itemNo = document.GetItemCount();
    return Import(document, rtf, options, itemNo);
}

// The document as the library's RTF writer writes it (whole document, window colour as the background).
inline QByteArray WrittenRtf(TCustomDVData &document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveRTFToStream(document, buffer, QByteArray(), false, bv::clWindow));
    return data;
}

// One line per item: "text" items as their 8-bit text, others by type, then how the item joins the one
// before it (P new paragraph, L new line, C continues) with "!" for a page break, and its text and
// paragraph styles: "Hello|P|s0|p0".
inline std::vector<std::string> Describe(const TCustomDVData &document)
{
    std::vector<std::string> lines;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        std::string line;
        if (item.StyleNo >= 0)
            line = document.GetItemTextA(i).toStdString();
        else
            line = "<" + std::to_string(item.StyleNo) + ">";
        line += item.GetContinuesPara() ? "|C" : item.GetLineBreakBefore() ? "|L" : "|P";
        if (item.GetPageBreakBefore())
            line += "!";
        line += "|s" + std::to_string(item.StyleNo) + "|p" + std::to_string(item.ParaNo);
        lines.push_back(line);
    }
    return lines;
}

} // namespace dv::testing
