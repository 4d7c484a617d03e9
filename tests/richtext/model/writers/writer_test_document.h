/*
 * Drives the RTF and plain text writers from tests: a document whose host hooks answer from public
 * fields, and a fixture that runs a writer into a memory buffer and returns the bytes. A test
 * fills the document, sets the fields its hooks need, then calls RTF, Body or Text. Body builds on
 * RTF and reads the same RTFOptions as the writer to find where the header ends. SetUp and
 * TearDown bracket a shared screen resolution override, so a derived fixture that replaces either
 * must call the base one.
 */
#pragma once

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/dvf/dvf_test_document.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/text_writer.h"

#include <QBuffer>

#include <map>

namespace dv::testing {

// A root document with one text style (Arial, charset 0, size 10) and one paragraph style, whose host hooks
// answer from fields the test sets.
class WriterDocument : public DVFDocument
{
public:
    uint8_t RTFOptions = 0;
    QByteArray HeadExtra;
    QByteArray HyperlinkTarget;
    QByteArray HyperlinkExtras;
    std::map<int, QByteArray> SuppliedTexts;

    WriterDocument()
    {
        // Fixed system colours keep the written colour values independent of the desktop the tests
        // run on.
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        Style.DefCodePage = 1252;
        // Cleared first, so that the style added next is number 0 whatever the base document
        // starts with.
        Style.TextStyles().Clear();
        TFontInfo *font = Style.TextStyles().Add();
        font->FontName = QStringLiteral("Arial");
        font->Charset = 0;
        Style.ParaStyles().Clear();
        Style.ParaStyles().Add();
    }

    TDVRTFOptions GetRTFOptions() const override { return RTFOptions; }
    void GetRTFExtra(int area, void *, int, int, bool, QByteArray &code) override
    {
        // Other areas leave code as the caller passed it.
        if (area == 4)
            code = HeadExtra;
    }
    void WriteHyperlink(int, TCustomDVData *, int, int, QByteArray &target, QByteArray &extras) override
    {
        target = HyperlinkTarget;
        extras = HyperlinkExtras;
    }
    bool SaveItemToFile(const QByteArray &, TCustomDVData *, int itemNo, int, bool, QByteArray &text) override
    {
        // An entry with an empty array still counts as supplied and returns true; only a missing
        // item number returns false, with text left untouched.
        const auto found = SuppliedTexts.find(itemNo);
        if (found == SuppliedTexts.end())
            return false;
        text = found->second;
        return true;
    }

    TFontInfo &AddTextStyle()
    {
        TFontInfo *font = Style.TextStyles().Add();
        font->Charset = 0;
        return *font;
    }
    // Sets the fields directly, without ordering or range checks, so the caller passes the start
    // before the end and offsets that fit the items.
    void Select(int startNo, int startOffs, int endNo, int endOffs)
    {
        SelStartNo = startNo;
        SelStartOffs = startOffs;
        SelEndNo = endNo;
        SelEndOffs = endOffs;
    }
};

// Screen resolution fixed at 96 pixels per inch: 15 twips a pixel.
class WriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedPPI = ScreenPPIOverride;
        ScreenPPIOverride = 96;
    }
    void TearDown() override { ScreenPPIOverride = FSavedPPI; }

    static QByteArray RTF(WriterDocument &document, bool selectionOnly = false)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(SaveRTFToStream(document, buffer, {}, selectionOnly, bv::clWindow));
        return data;
    }
    // What follows the header: the part after "\uc0" or "\uc1" that ends the header.
    static QByteArray Body(WriterDocument &document, bool selectionOnly = false)
    {
        const QByteArray data = RTF(document, selectionOnly);
        const QByteArray mark = (document.RTFOptions & dvrtfDuplicateUnicode) ? "\r\n\\uc1" : "\r\n\\uc0";
        const qsizetype at = data.indexOf(mark);
        EXPECT_GE(at, 0);
        return data.mid(at + mark.size());
    }
    static QByteArray Text(WriterDocument &document, bool unicode, bool withBOM, bool selectionOnly = false,
                           bool textOnly = false)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(SaveTextToStream(document, {}, buffer, 80, selectionOnly, textOnly, unicode, withBOM));
        return data;
    }

private:
    int32_t FSavedPPI = 0;
};

// The size is in bytes, two for each UTF-16 unit: "ab" gives 4 bytes, a surrogate pair also 4. The
// bytes are in host order, with no byte order mark or terminator.
inline QByteArray Utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace dv::testing
