#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "support/heap_in_use.h"
#include "support/photo_file.h"
#include "support/rtf_import_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Photos in RTF are kept as their files while the RTF is read (some kilobytes here, against 12 MB of pixels
// each), at the size their headers give; their pixels come when first asked for.
TEST(RTFPictureMemory, PhotosAreKeptAsTheirFilesUntilFirstShown)
{
    for (const char *format : {"JPEG", "PNG"}) {
        SCOPED_TRACE(format);
        const QByteArray file = dv_test::PhotoFile(format, 2000, 1500);
        const QByteArray keyword = format[0] == 'J' ? "\\jpegblip" : "\\pngblip";
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}A{\\pict" + keyword + "\\picw2000\\pich1500 " +
                               file.toHex() + "}B\\par}";

        const int64_t before = dv_test::HeapInUse();
        dv_test::RTFImportDocument document;
        TDVRTFReaderProperties options;
        int itemNo = 0;
        ASSERT_EQ(dv_test::ImportRTF(document, rtf, options, itemNo), rtf_ec_OK);
        // The sanitizers keep their own heap, which the count does not see.
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(dv_test::HeapInUse() - before, file.size() + 256 * 1024);
#else
        (void)before;
#endif
        const TGraphic *picture = nullptr;
        for (int i = 0; i < document.GetItemCount() && picture == nullptr; ++i)
            picture = document.GetItem(i)->GetGraphic();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(2000, 1500));
        const QRgb red = picture->Image().pixel(10, 10);
        EXPECT_TRUE(qRed(red) > 240 && qGreen(red) < 16 && qBlue(red) < 16) << std::hex << red;
    }
}

} // namespace
} // namespace dv
