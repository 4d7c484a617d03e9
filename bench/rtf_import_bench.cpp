// Speed of the RTF import: throughput (bytes per second) on a large document as word processors write it
// (styled paragraphs, lists, tables and pictures), beside the bare reader's throughput on the same bytes;
// the time per table of documents of 50 and 400 tables, which must stay the same; files of deeply nested
// groups, whose time must grow linearly with their depth; one table row of very many cells, whose time
// per cell must not grow with their number; lines that give their tab stops again without \pard, whose
// time per paragraph must not grow with their number; one table of very many rows, with the heap it
// keeps per row and per cell and the time of an import that has to take its memory from the system; and 50
// paragraphs each holding a metafile picture costly to draw, beside the same paragraphs without pictures
// (the anchor): reading draws no picture, so the pictures should cost little more than their bytes; and the
// same with 50 photos (JPEG), read only and read and drawn once, with the heap the document keeps.

#include "../tests/support/heap_in_use.h"
#include "../tests/support/metafile_writer.h"
#include "../tests/support/photo_file.h"
#include "../tests/support/rtf_import_document.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

QByteArray Hex(const QByteArray &bytes)
{
    QByteArray hex = bytes.toHex();
    for (qsizetype i = 128; i < hex.size(); i += 129)
        hex.insert(i, '\n');
    return hex;
}

// A 32 x 32 picture as PNG in a shape-picture group, with a device-independent bitmap as the plain alternative.
QByteArray Picture()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 8, (x ^ y) * 8));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray dib(40, '\0');
    const auto put = [&dib](int at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            dib[at + i] = static_cast<char>(value >> (8 * i));
    };
    put(0, 40, 4);
    put(4, 32, 4);
    put(8, 32, 4);
    put(12, 1, 2);
    put(14, 24, 2);
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = image.pixel(x, y);
            dib += static_cast<char>(qBlue(pixel));
            dib += static_cast<char>(qGreen(pixel));
            dib += static_cast<char>(qRed(pixel));
        }
    return "{\\*\\shppict{\\pict\\pngblip\\picw32\\pich32\\picwgoal480\\pichgoal480\n" + Hex(png) +
           "}}{\\nonshppict{\\pict\\dibitmap0\\picw32\\pich32\\picwgoal480\\pichgoal480\n" + Hex(dib) + "}}";
}

// A document of at least minBytes in 50 sections, each of a numbered and a bulleted list, a table of 20 rows
// of 3 cells, a picture, and styled paragraphs that make up the rest of its share.
QByteArray LargeDocument(qsizetype minBytes)
{
    const QByteArray head =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green96\\blue160;}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
        "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f2\\fi-360\\li720}\\listid2}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n";
    constexpr int Sections = 50;
    QByteArray section;
    for (int i = 0; i < 10; ++i)
        section += "\\pard\\plain\\ls" + QByteArray::number(1 + i / 5) + "\\fi-360\\li720 List item " +
                   QByteArray::number(i) + " with some words.\\par\n";
    for (int r = 0; r < 20; ++r) {
        section += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\cellx3000\\clbrdrt\\brdrs\\brdrw10\\cellx6000"
                   "\\clbrdrt\\brdrs\\brdrw10\\cellx9000\n";
        for (int c = 0; c < 3; ++c)
            section += "\\pard\\plain\\intbl Cell " + QByteArray::number(r) + "." + QByteArray::number(c) +
                       " {\\b text}\\cell\n";
        section += "\\row\n";
    }
    section += "\\pard\\plain " + Picture() + "\\par\n";
    for (int p = 0; section.size() * Sections < minBytes; ++p)
        section += "\\pard\\plain\\f" + QByteArray::number(p % 2) + "\\fs" + QByteArray::number(20 + p % 4 * 2) +
                   "\\sa120 Paragraph " + QByteArray::number(p) +
                   " of running text with {\\b bold}, {\\i italic} and {\\cf2 coloured} words, long enough to "
                   "wrap over a few lines of a page as ordinary body text does in a letter or report.\\par\n";
    QByteArray rtf = head;
    for (int s = 0; s < Sections; ++s)
        rtf += section;
    return rtf + "}";
}

// A body text whose middle sentence is nested depth groups deep.
QByteArray DeepDocument(int depth)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}First.\\par";
    rtf.reserve(rtf.size() + qsizetype{depth} * 7 + 64);
    for (int i = 0; i < depth; ++i)
        rtf += "{\\b0 ";
    rtf += "Deep.\\par";
    rtf += QByteArray(depth, '}');
    return rtf + "Last.\\par}";
}

// Imports rtf into document with the options a pasting editor uses; false when the reader failed.
bool ImportInto(dv_test::RTFImportDocument &document, const QByteArray &rtf)
{
    dv::TDVRTFReaderProperties options;
    options.TextStyleMode = dv::dvrsAddIfNeeded;
    options.ParaStyleMode = dv::dvrsAddIfNeeded;
    int itemNo = 0;
    return dv_test::ImportRTF(document, rtf, options, itemNo) == dv::rtf_ec_OK;
}

// What one import of rtf built, beside the time: tables, pictures and list markers of the top level, and the
// text and paragraph styles it needed.
void CountContent(benchmark::State &state, const QByteArray &rtf)
{
    dv_test::RTFImportDocument document;
    ImportInto(document, rtf);
    int tables = 0;
    int pictures = 0;
    int markers = 0;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const int32_t styleNo = document.GetItem(i)->StyleNo;
        tables += styleNo == dv::dvsTable;
        pictures += styleNo == dv::dvsPicture;
        markers += styleNo == dv::dvsListMarker;
    }
    state.counters["tables"] = tables;
    state.counters["pictures"] = pictures;
    state.counters["markers"] = markers;
    state.counters["text_styles"] = document.Style.TextStyles().Count();
    state.counters["para_styles"] = document.Style.ParaStyles().Count();
}

void Import(benchmark::State &state, const QByteArray &rtf)
{
    for (auto _ : state) {
        dv_test::RTFImportDocument document;
        if (!ImportInto(document, rtf))
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(document.GetItemCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
    state.counters["MB"] = static_cast<double>(rtf.size()) / 1e6;
}

// Import of a document of units tables, cells or paragraphs: the counter name holds the time per unit, and
// units is the size for the complexity fit.
void ImportUnits(benchmark::State &state, const QByteArray &rtf, const char *name, int units)
{
    Import(state, rtf);
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * units,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(units);
}

void BM_RTFImportLargeDocument(benchmark::State &state)
{
    static const QByteArray rtf = LargeDocument(5 * 1000 * 1000);
    Import(state, rtf);
    CountContent(state, rtf);
}
BENCHMARK(BM_RTFImportLargeDocument)->Unit(benchmark::kMillisecond);

// The reader alone over the large document, firing its events to nobody: the floor the import builds on.
void BM_RTFReaderLargeDocument(benchmark::State &state)
{
    static const QByteArray rtf = LargeDocument(5 * 1000 * 1000);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(rtf);
        buffer.open(QIODevice::ReadOnly);
        dv::TDVRTFReader reader;
        if (reader.ReadFromStream(buffer) != dv::rtf_ec_OK)
            state.SkipWithError("the reader failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
    state.counters["MB"] = static_cast<double>(rtf.size()) / 1e6;
}
BENCHMARK(BM_RTFReaderLargeDocument)->Unit(benchmark::kMillisecond);

// tables tables of 10 rows of 3 cells, each after a paragraph of text in its own character formatting.
QByteArray TablesDocument(int tables)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}\n";
    for (int t = 0; t < tables; ++t) {
        rtf += "\\pard\\plain\\f" + QByteArray::number(t % 2) + "\\fs" + QByteArray::number(20 + t % 3 * 2) +
               " Table " + QByteArray::number(t) + " follows, with {\\b bold} and {\\cf2 red} words.\\par\n";
        for (int r = 0; r < 10; ++r) {
            rtf += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\cellx3000\\cellx6000\\cellx9000\n";
            for (int c = 0; c < 3; ++c)
                rtf += "\\pard\\plain\\intbl Cell " + QByteArray::number(r) + "." + QByteArray::number(c) +
                       " {\\i text}\\cell\n";
            rtf += "\\row\n";
        }
    }
    return rtf + "\\pard\\plain The end.\\par}";
}

// state.range(0) tables; "per table" is the import time divided by the number of tables.
void BM_RTFImportTables(benchmark::State &state)
{
    const int tables = static_cast<int>(state.range(0));
    const QByteArray rtf = TablesDocument(tables);
    ImportUnits(state, rtf, "per table", tables);
    CountContent(state, rtf);
}
BENCHMARK(BM_RTFImportTables)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_RTFImportDeepGroups(benchmark::State &state)
{
    const QByteArray rtf = DeepDocument(static_cast<int>(state.range(0)));
    Import(state, rtf);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RTFImportDeepGroups)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One table row of cells cells, each defined by its own bordered cellx and holding a word in a group of its
// own, as converters write cells.
QByteArray WideRow(int cells)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd";
    rtf.reserve(rtf.size() + qsizetype{cells} * 64 + 64);
    for (int i = 1; i <= cells; ++i)
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\cellx" + QByteArray::number(i * 20);
    for (int i = 0; i < cells; ++i)
        rtf += "{\\pard\\intbl w\\cell}";
    return rtf + "\\row\\pard After.\\par}";
}

void BM_RTFImportWideRow(benchmark::State &state)
{
    const auto cells = static_cast<int>(state.range(0));
    ImportUnits(state, WideRow(cells), "per_cell", cells);
}
BENCHMARK(BM_RTFImportWideRow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// paragraphs lines of a table of figures, each giving its three tab stops again without \pard, as converters
// write every line.
QByteArray RepeatedTabStops(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\pard";
    rtf.reserve(rtf.size() + qsizetype{paragraphs} * 80 + 8);
    for (int p = 0; p < paragraphs; ++p)
        rtf += "\\tx1440\\tqr\\tldot\\tx5040\\tqc\\tx7200 " + QByteArray::number(p) +
               "\\tab Apples\\tab 1.20\\tab yes\\par\n";
    return rtf + "}";
}

void BM_RTFImportRepeatedTabStops(benchmark::State &state)
{
    const auto paragraphs = static_cast<int>(state.range(0));
    const QByteArray rtf = RepeatedTabStops(paragraphs);
    ImportUnits(state, rtf, "per_paragraph", paragraphs);
    CountContent(state, rtf);
}
BENCHMARK(BM_RTFImportRepeatedTabStops)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One table of rows rows of three cells, each row with its own row definition and each cell a short text, as
// programs write long listings.
QByteArray LongTable(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    rtf.reserve(rtf.size() + qsizetype{rows} * 110 + 64);
    for (int r = 0; r < rows; ++r) {
        rtf += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\n";
        for (int c = 0; c < 3; ++c)
            rtf += "\\pard\\intbl Row " + QByteArray::number(r) + " cell " + QByteArray::number(c) + "\\cell";
        rtf += "\\row\n";
    }
    return rtf + "\\pard After.\\par}";
}

// The table of state.range(0) rows. Besides the time of an import: "heap_per_row" and "heap_per_cell", the
// heap the imported document keeps; "cold_ms", one import after the freed heap went back to the system, so
// that it touches fresh pages as the first import of a process does.
void BM_RTFImportLongTable(benchmark::State &state)
{
    const auto rows = static_cast<int>(state.range(0));
    const QByteArray rtf = LongTable(rows);
    malloc_trim(0);
    {
        const int64_t before = dv_test::HeapInUse();
        QElapsedTimer timer;
        timer.start();
        dv_test::RTFImportDocument document;
        if (!ImportInto(document, rtf))
            state.SkipWithError("the import failed");
        state.counters["cold_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const auto kept = static_cast<double>(dv_test::HeapInUse() - before);
        state.counters["heap_per_row"] = kept / rows;
        state.counters["heap_per_cell"] = kept / (rows * 3.0);
    }
    Import(state, rtf);
}
BENCHMARK(BM_RTFImportLongTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A chart-like enhanced metafile, 600 x 400 pixels, costly to draw: 300 bands, each filled with its own
// brush over most of the picture, and 300 polylines of 20 points across it.
QByteArray CostlyMetafile()
{
    bv::testing::EmfWriter emf(QRect(0, 0, 600, 400));
    emf.SelectNullPen();
    for (int i = 0; i < 300; ++i) {
        emf.CreateBrush(1, qRgb(i % 256, (i * 7) % 256, 128)).SelectObject(1);
        emf.Rectangle(QRect(i % 100, i % 60, 500, 340));
    }
    emf.CreatePen(2, 0, 1, qRgb(0, 0, 0)).SelectObject(2);
    for (int i = 0; i < 300; ++i) {
        // A polyline record: its bounds, its point count, then the points.
        bv::testing::MetafileFields body;
        body.I32(0).I32(0).I32(0).I32(0).I32(20);
        for (int x = 0; x < 20; ++x)
            body.I32(x * 30).I32((i + x * 37) % 400);
        emf.Record(4, body.Bytes());
    }
    return emf.Bytes();
}

// 50 paragraphs of text: without pictures (the anchor) when state.range(0) is 0; each with a costly picture
// when 1; when 2, each with that picture drawn once after the import, as reading drew every picture before
// pictures were drawn on first need.
void BM_RTFImportMetafilePictures(benchmark::State &state)
{
    const bool pictures = state.range(0) != 0;
    const bool drawn = state.range(0) == 2;
    const QByteArray picture = "{\\pict\\emfblip\\picwgoal9000\\pichgoal6000\n" + Hex(CostlyMetafile()) + "}";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < 50; ++i)
        rtf += "\\pard Figure " + QByteArray::number(i) + " shows the results of the quarter. " +
               (pictures ? picture : QByteArray()) + "\\par\n";
    rtf += "}";
    for (auto _ : state) {
        dv_test::RTFImportDocument document;
        if (!ImportInto(document, rtf))
            state.SkipWithError("the import failed");
        for (int i = 0; drawn && i < document.GetItemCount(); ++i)
            if (const dv::TGraphic *graphic = document.GetItem(i)->GetGraphic())
                benchmark::DoNotOptimize(graphic->Image().constBits());
    }
    state.counters["pictures"] = pictures ? 50 : 0;
}
BENCHMARK(BM_RTFImportMetafilePictures)->ArgName("pictures")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 50 paragraphs of text: without pictures (the anchor) when state.range(0) is 0; each with a photo of 1600 x
// 1200 pixels as JPEG when 1; when 2, each photo drawn once after the import. "heap_mb": the heap the imported
// document keeps (after drawing, for 2).
void BM_RTFImportPhotos(benchmark::State &state)
{
    const bool pictures = state.range(0) != 0;
    const bool drawn = state.range(0) == 2;
    const QByteArray photo = "{\\pict\\jpegblip\\picw1600\\pich1200\\picwgoal9000\\pichgoal6750\n" +
                             Hex(dv_test::PhotoFile("JPEG", 1600, 1200)) + "}";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < 50; ++i)
        rtf += "\\pard Photo " + QByteArray::number(i) + " shows the site in spring. " +
               (pictures ? photo : QByteArray()) + "\\par\n";
    rtf += "}";
    const auto drawAll = [drawn](dv_test::RTFImportDocument &document) {
        for (int i = 0; drawn && i < document.GetItemCount(); ++i)
            if (const dv::TGraphic *graphic = document.GetItem(i)->GetGraphic())
                benchmark::DoNotOptimize(graphic->Image().constBits());
    };
    malloc_trim(0);
    {
        const int64_t before = dv_test::HeapInUse();
        dv_test::RTFImportDocument document;
        if (!ImportInto(document, rtf))
            state.SkipWithError("the import failed");
        drawAll(document);
        state.counters["heap_mb"] = static_cast<double>(dv_test::HeapInUse() - before) / (1 << 20);
    }
    for (auto _ : state) {
        dv_test::RTFImportDocument document;
        if (!ImportInto(document, rtf))
            state.SkipWithError("the import failed");
        drawAll(document);
    }
    state.counters["rtf_mb"] = static_cast<double>(rtf.size()) / (1 << 20);
}
BENCHMARK(BM_RTFImportPhotos)->ArgName("photos")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
