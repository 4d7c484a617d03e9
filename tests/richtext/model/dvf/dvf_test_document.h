/*
 * Provides the document and the stream helpers that DVF tests share. DVFDocument answers the
 * reader's and writer's questions about options, styles, warnings and selection from public
 * fields, which a test sets before a call and inspects after it. Save turns such a document into
 * bytes, Load and InsertAt read bytes into one, and Describe makes the result comparable.
 */
#pragma once

#include "richtext/model/document/test_document.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv::testing {

// The first line of a text DVF stream of the version this library writes.
inline const QByteArray Version("-8 1 3\r\n");

// A 32-bit number as the binary stream stores it (little-endian).
inline QByteArray Int32(int32_t value)
{
    // Swapping to little-endian first makes the bytes the same on any host: 1000 becomes E8 03 00
    // 00. QByteArray copies them, so the local may go.
    const int32_t le = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&le), 4);
}

// A root document with a real style sheet, DVF options, read modes, warnings, document properties and a
// selection the test sets.
class DVFDocument : public TestDocument
{
public:
    TDVStyle Style;
    TDVFOptions DVFOptions = 0;
    TDVFWarnings Warnings = 0;
    TDVFReaderStyleMode TextReadMode = dvf_sInsertMerge;
    TDVFReaderStyleMode ParaReadMode = dvf_sInsertMerge;
    QList<QByteArray> DocProperties;
    // Selection as item numbers and caret offsets; StartNo -1 means none.
    int SelStartNo = -1;
    int SelEndNo = -1;
    int SelStartOffs = 0;
    int SelEndOffs = 0;

    // The base declares this const yet returns a sheet that callers may change, as a load that
    // adds styles does.
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    // Calls the TCustomDVData version directly, passing over TestDocument.
    TDVStyleSheetQueries *GetStyleSheetQueries() const override { return TCustomDVData::GetStyleSheetQueries(); }
    TDVFOptions GetDVFOptions() const override { return DVFOptions; }
    void SetDVFOptions(TDVFOptions value) override { DVFOptions = value; }
    TDVFWarnings GetDVFWarnings() const override { return Warnings; }
    void SetDVFWarnings(TDVFWarnings value) override { Warnings = value; }
    TDVFReaderStyleMode GetDVFTextStylesReadMode() const override { return TextReadMode; }
    TDVFReaderStyleMode GetDVFParaStylesReadMode() const override { return ParaReadMode; }
    QList<QByteArray> *GetDocProperties() override { return &DocProperties; }
    void GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                      std::unique_ptr<TDVStoreSubDVData> &startStore,
                      std::unique_ptr<TDVStoreSubDVData> &endStore) override
    {
        // The base call fills all the outputs, including the two stores. For kind 1, the
        // selection, only the four numbers are then replaced by the test's fields.
        TCustomDVData::GetSaveRange(kind, startNo, endNo, startOffs, endOffs, startStore, endStore);
        if (kind == 1) {
            startNo = SelStartNo;
            endNo = SelEndNo;
            startOffs = SelStartOffs;
            endOffs = SelEndOffs;
        }
    }
};

inline QByteArray Save(DVFDocument &document, bool selectionOnly = false, const TDVLayoutInfo *layout = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. After a failure the bytes written so far are returned.
    EXPECT_TRUE(SaveDVF(document, buffer, selectionOnly, layout, nullptr, bv::clNone));
    return data;
}

inline bool Load(DVFDocument &document, QByteArray data, TDVLayoutInfo *layout = nullptr)
{
    // QBuffer needs an array it may modify, hence the parameter by value. The background colour
    // read is dropped.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    bv::TColor color = bv::clNone;
    return LoadDVF(document, buffer, color, layout, nullptr);
}

inline bool InsertAt(DVFDocument &document, QByteArray data, int insertPos)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    bv::TColor color = bv::clNone;
    // New items go in front of the item at insertPos; the item count as position appends them.
    return ReadDVFAt(document, buffer, insertPos, false, nullptr, nullptr, color);
}

// Item texts, styles, paragraphs and options, one string per item, for comparing documents.
inline std::vector<std::string> Describe(const TCustomDVData &document)
{
    std::vector<std::string> items;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        // For example "0/1/4:61" is style 0, paragraph style 1, options 4 and the text "a".
        // Hexadecimal keeps zero bytes and UTF-16 text visible in failure messages.
        items.push_back(std::to_string(item.StyleNo) + "/" + std::to_string(item.ParaNo) + "/" +
                        std::to_string(item.ItemOptions) + ":" + document.GetItemTextRaw(i).toHex().toStdString());
    }
    return items;
}

} // namespace dv::testing
