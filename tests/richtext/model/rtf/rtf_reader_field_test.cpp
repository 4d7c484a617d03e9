/*
 * Checks how the reader handles picture and symbol fields: which locations it asks for, what it
 * delivers and when the field's own result is used instead. TFieldRecorder logs questions,
 * pictures and text runs into one list, so the tests compare their order as well as their content.
 * Without an import handler the reader loads linked files from disk, which one test does with a
 * temporary directory. Field instructions pass through both C++ and RTF escaping, so a backslash
 * in the instruction takes four in the source.
 */
#include "rtf_reader_recorder.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv {
namespace {

// Records pictures as "pict:<file name>:<graphic class or none>" (with ":record" for a picture group)
// and asks OnImportPicture, when Import is set, for linked files.
class TFieldRecorder : public TRTFRecorder
{
public:
    TFieldRecorder()
    {
        // The handlers capture this, so a recorder has to stay where it was built while it is in
        // use.
        Reader.OnNewPicture = [this](TDVRTFReader *, TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic,
                                     TDVRTFPosition, const QString &fileName, bool &inserted) {
            Log << QString("pict:%1:%2%3")
                       .arg(fileName, graphic ? graphic->ClassName() : "none", picture ? ":record" : "");
            // Answers the reader whether the picture was taken; with false the reader may go on to
            // offer another one.
            inserted = Insert;
        };
    }
    // Each location asked for is logged as "ask:<location>"; a location in Known gets a bitmap,
    // marked invalid when it is in Invalid.
    void UseImport()
    {
        Reader.OnImportPicture = [this](TDVRTFReader *, const QString &location, std::unique_ptr<TGraphic> &graphic,
                                        bool &invalid) {
            Log << "ask:" + location;
            if (Known.contains(location)) {
                auto bitmap = std::make_unique<TBitmap>();
                // Gives the bitmap a real size, so it is not an empty picture.
                bitmap->SetSize(4, 3);
                graphic = std::move(bitmap);
                // An invalid location still hands over a bitmap, which the reader can keep as a
                // last resort.
                invalid = Invalid.contains(location);
            }
        };
    }
    QStringList Known;
    QStringList Invalid;
    bool Insert = true;
};

QByteArray Field(const QByteArray &instruction, const QByteArray &result = "r")
{
    // Both parts are inserted as raw RTF, so the result can be text or a whole \pict group.
    return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + result + "}}";
}

TEST(RTFReaderField, LinkedPictureReplacesTheFieldResultPicture)
{
    TFieldRecorder recorder;
    recorder.UseImport();
    recorder.Reader.PictureBasePath = "/docs/";
    recorder.Known = QStringList({"/docs/my pic.png", "C:\\pics\\a.png"});
    // The eight backslashes in the path are four in the RTF, two in the instruction and one in the
    // location asked for.
    EXPECT_EQ(recorder.Read("{a" + Field("INCLUDEPICTURE \"my pic.png\" \\\\* MERGEFORMAT", "{\\pict\\macpict 00}") +
                            Field("\\\\import \"C:\\\\\\\\pics\\\\\\\\a.png\"", "{\\pict\\macpict 00}") + "b}"),
              rtf_ec_OK);
    // Neither result picture appears, since the linked one took its place. The base path is put
    // before the relative name but not before the one with a drive letter.
    EXPECT_EQ(recorder.Runs(), QStringList({"a@2", "ask:/docs/my pic.png", "pict:/docs/my pic.png:TBitmap",
                                            "ask:C:\\pics\\a.png", "pict:C:\\pics\\a.png:TBitmap", "b@0"}));
}

TEST(RTFReaderField, BasePathSeparatorIsNotDoubled)
{
    struct Case
    {
        QString Base;
        QByteArray Name;
        QString Asked;
    };
    // A slash on both sides is reduced to one, but none is added where both lack it: "/docs" and
    // "x.png" give "/docsx.png".
    const Case cases[] = {
        {"/docs/", "/x.png", "/docs/x.png"},
        {"/docs", "x.png", "/docsx.png"},
        {"", "x.png", "x.png"},
    };
    for (const Case &c : cases) {
        TFieldRecorder recorder;
        recorder.UseImport();
        recorder.Reader.PictureBasePath = c.Base;
        EXPECT_EQ(recorder.Read("{" + Field("INCLUDEPICTURE " + c.Name) + "}"), rtf_ec_OK);
        EXPECT_EQ(recorder.Runs().value(0), "ask:" + c.Asked) << c.Name.data();
    }
}

TEST(RTFReaderField, LoadsLinkedFilesAndDecodesEscapedNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("a b.bmp"), "BMP"));
    // A directory with a picture's name: the path exists but can't be loaded, so the result's
    // picture has to be used.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    ASSERT_TRUE(image.save(dir.filePath("picture.gif.bmp"), "BMP"));

    TFieldRecorder recorder;
    recorder.Reader.PictureBasePath = dir.path() + "/";
    // The file on disk is "a b.bmp", so the escaped name has to be decoded to find it. UseImport
    // is not called, which leaves the loading to the reader.
    EXPECT_EQ(recorder.Read("{" + Field("INCLUDEPICTURE \"a%20b.bmp\"", "{\\pict\\macpict 00}") +
                            Field("INCLUDEPICTURE folder.bmp", "{\\pict\\macpict 00}") +
                            Field("INCLUDEPICTURE missing.bmp") + "}"),
              rtf_ec_OK);
    // The first picture is still reported under its escaped name. The missing file falls back to
    // the text r of its result.
    EXPECT_EQ(recorder.Runs(), QStringList({"pict:" + dir.path() + "/a%20b.bmp:TBitmap", "pict::none:record", "r@0"}));
}

TEST(RTFReaderField, InvalidLinkedPictureIsOfferedWhenNothingElseWasInserted)
{
    // The result's picture is inserted: the kept one is dropped.
    TFieldRecorder inserting;
    inserting.UseImport();
    inserting.Known = inserting.Invalid = QStringList({"x.png"});
    EXPECT_EQ(inserting.Read("{" + Field("INCLUDEPICTURE x.png", "{\\pict\\macpict 00}") + "}"), rtf_ec_OK);
    EXPECT_EQ(inserting.Runs(), QStringList({"ask:x.png", "pict::none:record"}));

    // Declined: the kept picture follows the declined one.
    TFieldRecorder declining;
    declining.UseImport();
    declining.Insert = false;
    declining.Known = declining.Invalid = QStringList({"x%41.png"});
    EXPECT_EQ(declining.Read("{" + Field("INCLUDEPICTURE x%41.png", "{\\pict\\macpict 00}") + "}"), rtf_ec_OK);
    // The location is asked for as written and then decoded (%41 is A). The invalid bitmap from
    // the first question is kept over the failed second one and offered, without a file name,
    // after the result's picture is declined.
    EXPECT_EQ(declining.Runs(), QStringList({"ask:x%41.png", "ask:xA.png", "pict::none:record", "pict::TBitmap"}));

    // No picture in the result: offered when the field ends.
    TFieldRecorder plain;
    plain.UseImport();
    plain.Known = plain.Invalid = QStringList({"x.png"});
    EXPECT_EQ(plain.Read("{" + Field("INCLUDEPICTURE x.png") + "}"), rtf_ec_OK);
    // Whether the result holds a picture is known at its end, so the text r comes before the kept
    // bitmap.
    EXPECT_EQ(plain.Runs(), QStringList({"ask:x.png", "r@2", "pict::TBitmap"}));
}

TEST(RTFReaderField, PictureFieldsNeedThePictureEvent)
{
    TRTFRecorder recorder;
    bool asked = false;
    // This recorder has an import handler but none for new pictures, so a loaded picture could not
    // be delivered and none is asked for.
    recorder.Reader.OnImportPicture = [&asked](TDVRTFReader *, const QString &, std::unique_ptr<TGraphic> &, bool &) {
        asked = true;
    };
    EXPECT_EQ(recorder.Read("{" + Field("INCLUDEPICTURE x.png") + "}"), rtf_ec_OK);
    EXPECT_FALSE(asked);
    EXPECT_EQ(recorder.Runs(), QStringList({"r@2"}));
}

TEST(RTFReaderField, SymbolFieldDeliversOneCharacterInItsFont)
{
    struct Case
    {
        QByteArray Instruction;
        uint8_t Result;
        QStringList Runs;
    };
    // 183 is 0xB7, and 61623 is 0xF0B7, whose low byte is the same character. Font and size are
    // both required, in either order, and the code must fit in 16 bits, which 70000 does not. The
    // result r follows in the text's own 12 points with or without the symbol.
    const Case cases[] = {
        {"SYMBOL 183 \\\\f \"Symbol\" \\\\s 10", rtf_ec_OK, {"a@2 12/", "<b7>@0 10/Symbol", "r@0 12/", "b@0 12/"}},
        {"symbol 61623 \\\\s 9 \\\\f \"Wingdings\"",
         rtf_ec_OK,
         {"a@2 12/", "<b7>@0 9/Wingdings", "r@0 12/", "b@0 12/"}},
        {"SYMBOL 183 \\\\f \"Symbol\"", rtf_ec_OK, {"a@2 12/", "r@0 12/", "b@0 12/"}},
        {"SYMBOL 183 \\\\s 10", rtf_ec_OK, {"a@2 12/", "r@0 12/", "b@0 12/"}},
        {"SYMBOL 70000 \\\\f \"Symbol\" \\\\s 10", rtf_ec_OK, {"a@2 12/", "r@0 12/", "b@0 12/"}},
        // A code or size that is no number: the symbol is skipped, the field's result shows.
        {"SYMBOL x \\\\f \"Symbol\" \\\\s 10", rtf_ec_OK, {"a@2 12/", "r@0 12/", "b@0 12/"}},
        {"SYMBOL 183 \\\\f \"Symbol\" \\\\s big", rtf_ec_OK, {"a@2 12/", "r@0 12/", "b@0 12/"}},
    };
    for (const Case &c : cases) {
        TRTFRecorder recorder;
        // Adds size and symbol font to each logged run, which shows that the symbol's font ends
        // with the symbol.
        recorder.Describe = [](const TDVRTFReaderState &state) {
            return QString("%1/%2").arg(state.CharProps.Size).arg(QString::fromLatin1(state.CharProps.SymbolFontName));
        };
        EXPECT_EQ(recorder.Read("{a" + Field(c.Instruction) + "b}"), c.Result) << c.Instruction.data();
        EXPECT_EQ(recorder.Runs(), c.Runs) << c.Instruction.data();
    }
}

} // namespace
} // namespace dv
