#pragma once

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include "platform/canvas.h"
#include "richtext/view/print/print_job.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <memory>

namespace dv_test {

// A document as a user would print it: a centred title, six justified paragraphs that each start with a
// bold heading, and a closing line with a link, in DejaVu Sans. SetUpSampleStyle replaces the sheet's
// styles with the ones the document uses.
inline void SetUpSampleStyle(dv::TDVStyle &style)
{
    auto addFont = [&style](int size, bool bold) -> dv::TFontInfo & {
        dv::TFontInfo &font = *style.TextStyles().Add();
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Size = size;
        if (bold)
            font.Style = {dv::fsBold};
        return font;
    };
    style.TextStyles().Clear();
    addFont(10, false);
    addFont(12, true);
    dv::TFontInfo &link = addFont(10, false);
    link.Jump = true;
    link.Color = 0xC04000;
    link.Style = {dv::fsUnderline};
    addFont(20, true);
    style.ParaStyles().Clear();
    style.ParaStyles().Add();
    dv::TParaInfo &centred = *style.ParaStyles().Add();
    centred.Alignment = dv::dvaCenter;
    centred.SpaceAfter = 12;
    dv::TParaInfo &body = *style.ParaStyles().Add();
    body.Alignment = dv::dvaJustify;
    body.SpaceAfter = 8;
    body.FirstIndent = 20;
    // The short lines after the title: indented as far as the bulleted list's text.
    style.ParaStyles().Add()->LeftIndent = 20;
    style.ListStyles().Clear();
    dv::TDVListLevel &bullets = *style.ListStyles().Add()->Levels.Add();
    bullets.SetListType(dv::dvlstUnicodeBullet);
    bullets.SetFormatStringW(QString(QChar(0x2022)));
    // The bullet in the text's own font: the default marker font (Arial) is another font on every machine,
    // and its line height would decide whether a bulleted line is taller than a plain one.
    bullets.GetFont().Name = QStringLiteral("DejaVu Sans");
    bullets.SetLeftIndent(20);
    bullets.SetFirstIndent(0);
    bullets.SetMarkerIndent(0);
}

// With bulleted, three short lines after the title are a bulleted list; without it they are plain indented
// paragraphs, so that both documents lay out to the same lines. sections: how many headed paragraphs.
inline void FillSampleDocument(dv::TCustomDVData &data, bool bulleted = false, int sections = 6)
{
    constexpr int normal = 0, bold = 1, link = 2, title = 3;
    constexpr int listPara = 0, centredPara = 1, bodyPara = 2, indentedPara = 3;
    data.AddTextItem("Vault export: household accounts", title, centredPara);
    for (const char *line : {"Bank and cards", "Mail and messaging", "Shops and services"}) {
        if (bulleted) {
            auto marker = std::make_unique<dv::TDVMarkerItemInfo>(&data, 0, 0, 1, false);
            marker->ParaNo = listPara;
            data.AddItem(QByteArray(), std::move(marker));
            data.AddMarkerToList(data.GetItemCount() - 1);
            data.AddTextItem(line, normal, -1);
        } else {
            data.AddTextItem(line, normal, indentedPara);
        }
    }
    const QByteArray paragraph =
        "The entries below were exported from the vault on request. Every account lists its user name, the "
        "address of the service and the date of the last password change; the passwords themselves are not "
        "printed. Keep this sheet in a safe place and destroy it once it is no longer needed.";
    for (int i = 0; i < sections; ++i) {
        data.AddTextItem("Section " + QByteArray::number(i + 1) + ". ", bold, bodyPara);
        data.AddTextItem(paragraph, normal, -1);
    }
    data.AddTextItem("More at ", normal, bodyPara);
    data.AddTextItem("https://example.org/help", link, -1);
}

// A print job of a view on A4 pages at 150 ppi with one-inch margins, measured with real fonts on a sheet
// image of the page's size.
class SampleA4PrintJob
{
public:
    static constexpr int Dpi = 150;
    static constexpr int Width = 1240;
    static constexpr int Height = 1754;

    explicit SampleA4PrintJob(dv::TCustomDocView &source)
    {
        Device.SetPixelsPerInch(Dpi, Dpi);
        Print.AssignSource(source);
        Formatted = Print.FormatPages(Device, Width, Height, dv::TDVPageMargins{Dpi, Dpi, Dpi, Dpi});
    }

    QImage Sheet{Width, Height, QImage::Format_RGB32};
    QPainter SheetPainter{&Sheet};
    bv::platform::Canvas Device{&SheetPainter, bv::platform::TextMetricsSource::Qt};
    dv::TDVPrint Print;
    bool Formatted = false;
};

} // namespace dv_test
