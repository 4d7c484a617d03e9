/*
 * Checks the free functions that decide which clipboard or drag format the editor takes, without
 * creating an editor. Offering turns a list of formats into real MIME data, and tables of cases
 * pass that data to the choosing functions together with the accepted bits and the kind of text
 * style. The remaining tests feed hand-made bytes, MIME names and file names to the small
 * functions for HTML, link titles and dropped files. The tests share no state, so each one can run
 * alone.
 */
#include "richtext/view/controls/doc_view_edit_paste_formats.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dv {
namespace {

using F = TDVPasteFormat;

// Sets all eight low bits, so a case can take away a single format with & ~ and leave the others
// accepted.
constexpr TDVDragDropFormats All = 0xFF;

// MIME data offering the formats given (text, picture and files with small contents of their own).
std::unique_ptr<QMimeData> Offering(std::initializer_list<F> formats)
{
    auto data = std::make_unique<QMimeData>();
    for (const F format : formats) {
        switch (format) {
        case F::Text:
        case F::UnicodeText:
            // QMimeData keeps plain text once, as Unicode, so offering either text format offers
            // both. This is why a case that offers only Text can expect UnicodeText.
            data->setText(QStringLiteral("text"));
            break;
        case F::Bitmap: {
            QImage image(2, 2, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so it is filled before use.
            image.fill(Qt::blue);
            data->setImageData(image);
            break;
        }
        case F::Files:
            // QMimeData also answers text for a list of URLs, so this data looks like text as well
            // as files. No file is created at the path.
            data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.bmp"))});
            break;
        default:
            // The cases expect these formats to be chosen for being present, so the bytes need not
            // be valid content.
            data->setData(PasteFormatMimeType(format), "data");
        }
    }
    return data;
}

// Offered refers to the list written in the case and does not own it. That list lives as long as
// the local array of cases, so a case must not be copied to a place that outlives the array. First
// is the format tried first, TextStep the one left once DVF and RTF are passed over.
struct PasteCase
{
    const char *Name;
    std::initializer_list<F> Offered;
    bool UnicodeStyle;
    F First;
    F TextStep;
};

TEST(PasteFormatsTest, PasteTakesDVFThenRTFThenTextThenAPicture)
{
    // The first case shows how the two answers differ: DVF comes first, but the text step skips
    // DVF and RTF and gives Text, as the style is not Unicode. With no text offered the text step
    // goes on to the picture, and a bitmap goes before a metafile even when the metafile was
    // offered first. HTML is not pasted, so it gives None like empty data.
    const PasteCase cases[] = {
        {"everything", {F::DVF, F::RTF, F::Text, F::Bitmap}, false, F::DVF, F::Text},
        {"RTF and text", {F::RTF, F::Text}, true, F::RTF, F::UnicodeText},
        {"text into a single-byte style", {F::Text}, false, F::Text, F::Text},
        {"text into a Unicode style", {F::Text}, true, F::UnicodeText, F::UnicodeText},
        {"a picture", {F::Bitmap}, true, F::Bitmap, F::Bitmap},
        {"a metafile", {F::Metafile}, false, F::Metafile, F::Metafile},
        {"a picture before a metafile", {F::Metafile, F::Bitmap}, false, F::Bitmap, F::Bitmap},
        {"HTML alone", {F::HTML}, false, F::None, F::None},
        {"nothing", {}, false, F::None, F::None},
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<QMimeData> data = Offering(c.Offered);
        EXPECT_EQ(ChoosePasteFormat(*data, c.UnicodeStyle), c.First);
        EXPECT_EQ(ChoosePasteTextFormat(*data, c.UnicodeStyle), c.TextStep);
    }
}

// Preferred is None when no single format is asked for. Order is the whole list of formats to try,
// so a case fails on a missing or extra format as well as on a wrong order.
struct DropCase
{
    const char *Name;
    std::initializer_list<F> Offered;
    TDVDragDropFormats Accepted;
    bool UnicodeStyle;
    F Preferred;
    std::vector<F> Order;
};

TEST(PasteFormatsTest, DropTriesTheAcceptedOfferedFormatsInOrder)
{
    const std::initializer_list<F> everything = {F::DVF, F::RTF, F::URL, F::Text, F::Bitmap, F::Metafile};
    // A format gets into the order only if it is both offered and accepted, and the style kind
    // only swaps the two text formats. A preferred format replaces the whole list: RTF gives RTF
    // alone though six formats are offered, and DVF with only text offered gives an empty list,
    // not a fallback to text.
    const DropCase cases[] = {
        {"everything accepted, single-byte style",
         everything,
         All,
         false,
         F::None,
         {F::DVF, F::RTF, F::URL, F::Text, F::UnicodeText, F::Bitmap, F::Metafile}},
        {"Unicode style types UTF-16 first", {F::Text}, All, true, F::None, {F::UnicodeText, F::Text}},
        {"default set leaves URLs out",
         everything,
         DVDefaultDragDropFormats,
         true,
         F::None,
         {F::DVF, F::RTF, F::UnicodeText, F::Text, F::Bitmap, F::Metafile}},
        {"metafiles not accepted", {F::Metafile}, All & ~dvddMetafile, false, F::None, {}},
        {"only UTF-16 text accepted", {F::Text, F::RTF}, dvddUnicodeText, false, F::None, {F::UnicodeText}},
        // Dragged files come with their addresses as text, which is not dropped as text.
        {"files", {F::Files}, All, false, F::None, {F::Files}},
        {"a preferred format alone", everything, All, false, F::RTF, {F::RTF}},
        {"a preferred format the data lacks", {F::Text}, All, false, F::DVF, {}},
        {"nothing accepted", everything, 0, false, F::None, {}},
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<QMimeData> data = Offering(c.Offered);
        EXPECT_EQ(DropFormatOrder(*data, c.Accepted, c.UnicodeStyle, c.Preferred), c.Order);
    }
}

// The flag decides between picture and text when both bits are set: true gives Bitmap, false gives
// Text. UnicodeText goes before Text even with the flag false. Files are no format for the
// editor's own drag, so their bit alone gives None.
TEST(PasteFormatsTest, OwnDropPrefersTheRichestAcceptedFormat)
{
    EXPECT_EQ(PreferredOwnDropFormat(DVDefaultDragDropFormats, true), F::DVF);
    EXPECT_EQ(PreferredOwnDropFormat(dvddRTF | dvddBitmap, true), F::RTF);
    EXPECT_EQ(PreferredOwnDropFormat(dvddBitmap | dvddText, true), F::Bitmap);
    EXPECT_EQ(PreferredOwnDropFormat(dvddBitmap | dvddText, false), F::Text);
    EXPECT_EQ(PreferredOwnDropFormat(dvddUnicodeText | dvddText, false), F::UnicodeText);
    EXPECT_EQ(PreferredOwnDropFormat(dvddFiles, true), F::None);
}

TEST(PasteFormatsTest, MimeTypesAreAcceptedByTheirFormatBits)
{
    // One MIME type can serve two bits: plain text is accepted for either text bit.
    EXPECT_TRUE(CanAcceptMimeType(QStringLiteral("text/plain"), dvddText));
    EXPECT_TRUE(CanAcceptMimeType(QStringLiteral("text/plain"), dvddUnicodeText));
    EXPECT_FALSE(CanAcceptMimeType(QStringLiteral("text/plain"), dvddRTF));
    EXPECT_TRUE(CanAcceptMimeType(QStringLiteral("image/png"), dvddBitmap));
    // Metafile types start with image/ as bitmap types do, so they have to be told apart from the
    // general picture types, or a metafile would be accepted on the bitmap bit.
    for (const char *metafile : {"image/x-emf", "image/emf", "image/x-wmf", "image/wmf"}) {
        EXPECT_TRUE(CanAcceptMimeType(QString::fromLatin1(metafile), dvddMetafile));
        EXPECT_FALSE(CanAcceptMimeType(QString::fromLatin1(metafile), dvddBitmap));
    }
    EXPECT_TRUE(CanAcceptMimeType(PasteFormatMimeType(F::DVF), dvddDVF));
    EXPECT_FALSE(CanAcceptMimeType(PasteFormatMimeType(F::DVF), All & ~dvddDVF));
    EXPECT_TRUE(CanAcceptMimeType(QStringLiteral("text/uri-list"), dvddFiles));
    // The default set leaves URLs out, while HTML is refused even with all eight bits set.
    EXPECT_FALSE(CanAcceptMimeType(PasteFormatMimeType(F::URL), DVDefaultDragDropFormats));
    EXPECT_FALSE(CanAcceptMimeType(QStringLiteral("text/html"), All));
}

TEST(PasteFormatsTest, HTMLSourceBaseIsTheFolderOfTheSourceAddress)
{
    // The base is the address up to and including its last slash, so docs/page.html gives docs/
    // after the host. Web addresses keep their scheme as written, even in capitals, while file
    // addresses lose theirs and become plain paths, with or without a drive letter. The address
    // ends at the line break, be it CR LF or LF, and its bytes are read as UTF-8, so C3 A9 becomes
    // one letter. Without a slash or a source line the base is empty.
    const struct
    {
        QByteArray Html;
        QString Base;
    } cases[] = {
        {"Version:0.9\r\nSourceURL:http://example.org/docs/page.html\r\nStartHTML:0", "http://example.org/docs/"},
        {"SourceURL:HTTPS://example.org/a/b.html", "HTTPS://example.org/a/"},
        {"SourceURL:file:///home/user/notes/page.html\n<html>", "/home/user/notes/"},
        {"SourceURL:file://C:/notes/page.html", "C:/notes/"},
        {"SourceURL:http://example.org/caf\xC3\xA9/x.html", QString::fromUtf8("http://example.org/caf\u00e9/")},
        {"SourceURL:page.html", ""},
        {"<html>no source line</html>", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Html.constData());
        // QString treats null and empty as equal, so either counts as no base.
        EXPECT_EQ(HTMLSourceBase(c.Html), c.Base);
    }
}

TEST(PasteFormatsTest, ShortcutTitleIsTheDescriptorNameWithoutItsExtension)
{
    const auto descriptor = [](const QByteArray &name) {
        // The name field starts at byte 76 and is 260 bytes long, so the block has 336 bytes. The
        // name replaces equally many zeros, so the size stays the same and a shorter name is
        // followed by a terminating zero.
        QByteArray block(76 + 260, '\0');
        block.replace(76, name.size(), name);
        return block;
    };
    EXPECT_EQ(ShortcutTitle(descriptor("Example Site.url")), QByteArray("Example Site"));
    EXPECT_EQ(ShortcutTitle(descriptor("x.url")), QByteArray("x"));
    // Taking off the four characters of the extension leaves nothing here, and an empty title
    // counts as none.
    EXPECT_EQ(ShortcutTitle(descriptor(".url")), std::nullopt);
    // The block cut to 100 bytes below still holds the 16-character name and a zero after it, yet
    // gives no title, so finding the end of the name is not enough to accept a block. The name of
    // 260 letters has no dot and still loses its last four, which leaves 256: the extension is
    // taken off by length.
    EXPECT_EQ(ShortcutTitle(descriptor("")), std::nullopt);
    // A block that ends before the name holds no title.
    EXPECT_EQ(ShortcutTitle(descriptor("Example Site.url").left(100)), std::nullopt);
    // A name filling the whole field has no terminating zero.
    EXPECT_EQ(ShortcutTitle(descriptor(QByteArray(260, 'n'))), QByteArray(256, 'n'));
}

// Case does not matter in the extension, and three extensions share the DVF kind. A file simply
// called rtf has no extension, so it gets None like an unknown one.
TEST(PasteFormatsTest, FilesAreReadByTheirExtension)
{
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/a.RTF")), TDVFileKind::RTF);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/a.dvf")), TDVFileKind::DVF);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/a.vqk")), TDVFileKind::DVF);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/a.wzb")), TDVFileKind::DVF);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/notes.txt")), TDVFileKind::Text);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/letter.doc")), TDVFileKind::None);
    EXPECT_EQ(FileKindOfName(QStringLiteral("/tmp/rtf")), TDVFileKind::None);
}

} // namespace
} // namespace dv
