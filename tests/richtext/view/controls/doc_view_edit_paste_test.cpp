/*
 * Drives a real editor through pasting, cutting and dropping and checks the document, the
 * selection and the reported drop effect. Data comes in by two paths: the clipboard, followed by
 * Paste or a query, and DropAt, which plays a whole drag through TDVDropTarget. Each test starts
 * from one item with the text Hello world, and text offsets count from 1, so offset 1 is before
 * the H. The clipboard is shared by the whole process, so a test must put its own data there
 * before it reads it.
 */
#include "editor_fixture.h"

#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "support/metafile_bytes.h"

#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"
#include "richtext/view/controls/drag_drop_target.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

class DocViewEditPasteTest : public dv_test::EditorFixture
{
protected:
    // The base fixture is complete before this body runs, so the editor exists and can be filled
    // here.
    DocViewEditPasteTest() { Fill({"Hello world"}); }

    // Puts data on the clipboard (the clipboard owns it).
    static void SetClipboard(std::unique_ptr<QMimeData> data)
    {
        QGuiApplication::clipboard()->setMimeData(data.release());
    }
    static std::unique_ptr<QMimeData> Mime(const QString &text, const QByteArray &rtf)
    {
        // A null argument leaves its format out, while an empty one that is not null still adds
        // it. Testing for null rather than empty is what lets a case offer an RTF block without
        // content.
        auto data = std::make_unique<QMimeData>();
        if (!text.isNull())
            data->setText(text);
        if (!rtf.isNull())
            data->setData(QStringLiteral("text/rtf"), rtf);
        return data;
    }

    QByteArray Text(int itemNo = 0) { return Edit().GetItemTextA(itemNo); }
    void CaretAt(int offs)
    {
        // Equal start and end leave nothing selected, so the next paste inserts and replaces
        // nothing. The document is told of the new selection only after the bounds are set.
        Editor->SetSelectionBounds(0, offs, 0, offs);
        Edit().SelectionChanged(false);
    }

    // Drags data over the editor to the client point and drops it there; answers the drop's effect.
    Qt::DropAction DropAt(const QMimeData &data, QPoint point)
    {
        // A new target for each drop keeps the state of an earlier drag out of this one.
        TDVDropTarget target(*Editor);
        // Drop follows only an accepted DragEnter. A refused drag ends here with the same
        // IgnoreAction that a failed drop gives, so the result alone does not tell which of the
        // two steps refused.
        if (target.DragEnter(&data, MK_LBUTTON, point, Qt::CopyAction) == Qt::IgnoreAction)
            return Qt::IgnoreAction;
        return target.Drop(&data, MK_LBUTTON, point, Qt::CopyAction);
    }
    // The client point at the start of item 0.
    QPoint ItemStart()
    {
        int left = 0;
        int top = 0;
        Edit().GetItemClientCoords(0, left, top);
        // One pixel right and two down from the corner puts the point inside the item, close
        // enough to its left edge to mean the position before the first letter.
        return {left + 1, top + 2};
    }
};

TEST_F(DocViewEditPasteTest, PasteTakesRTFBeforeTextAndFallsBackFromUnreadableRTF)
{
    // Each case pastes before the H. An RTF block without content is offered but gives nothing to
    // insert, so the paste must go on to the text.
    const struct
    {
        const char *Name;
        QString Text;
        QByteArray RTF;
        QByteArray Result;
    } cases[] = {
        {"RTF and text", "plain ", "{\\rtf1\\ansi rich }", "rich Hello world"},
        {"empty RTF block", "plain ", "", "plain Hello world"},
        {"text only", "plain ", QByteArray(), "plain Hello world"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        SetClipboard(Mime(c.Text, c.RTF));
        CaretAt(1);
        Editor->Paste();
        EXPECT_EQ(Text(), c.Result);
        // A paste may take more than one undo step, so undoing goes on until the list is empty and
        // UndoAction gives 0. The next case needs the original text back.
        while (Editor->UndoAction() != 0)
            Editor->Undo();
        ASSERT_EQ(Text(), QByteArray("Hello world"));
    }
}

TEST_F(DocViewEditPasteTest, NativeFormatWinsAndAnOverlongBlockInsertsNothing)
{
    // The editor's own copy of "world" in every format it writes.
    Editor->SetSelectionBounds(0, 7, 0, 12);
    // Offsets 7 to 12 enclose world, which follows the six characters of Hello and its space. The
    // check after the copy makes sure that the native format is on the clipboard, or the paste
    // would prove nothing about it.
    ASSERT_TRUE(Editor->CopyDef());
    ASSERT_TRUE(Editor->CanPasteDVF());
    CaretAt(1);
    Editor->Paste();
    EXPECT_EQ(Text(), QByteArray("worldHello world"));

    // A native block whose length prefix promises more than it holds.
    auto data = std::make_unique<QMimeData>();
    // The size 5 is passed because the block contains zero bytes, which would end a plain C string
    // after its first byte. Four bytes are the length, and a single byte of content follows.
    data->setData(PasteFormatMimeType(TDVPasteFormat::DVF), QByteArray("\xff\x00\x00\x00{", 5));
    SetClipboard(std::move(data));
    Editor->Paste();
    EXPECT_EQ(Text(), QByteArray("worldHello world"));
}

TEST_F(DocViewEditPasteTest, PasteOnlyWhatIsAllowed)
{
    SetClipboard(Mime(QStringLiteral("x"), QByteArray()));
    bool asked = false;
    // With doDefault set to false the handler takes over the paste, and as it inserts nothing
    // itself the text must stay as it was.
    Editor->OnPaste = [&](TCustomDocViewEdit *sender, bool &doDefault) {
        asked = sender == Editor.get();
        doDefault = false;
    };
    Editor->Paste();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Text(), QByteArray("Hello world"));

    // The handler is removed so that the read-only state alone can stop the second paste.
    Editor->OnPaste = nullptr;
    Editor->SetReadOnly(true);
    Editor->Paste();
    EXPECT_EQ(Text(), QByteArray("Hello world"));
}

TEST_F(DocViewEditPasteTest, CutCopiesAndDeletesTheSelection)
{
    // Offsets 1 to 7 cover the five letters of Hello and the space, which leaves world in the
    // item.
    Editor->SetSelectionBounds(0, 1, 0, 7);
    Editor->CutToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello "));
    EXPECT_EQ(Text(), QByteArray("world"));
}

TEST_F(DocViewEditPasteTest, HTMLSourceBaseComesWithTheClipboardsHTML)
{
    auto data = std::make_unique<QMimeData>();
    // The header lines are set as raw bytes together with the markup, since the base is read from
    // the SourceURL line.
    data->setData(QStringLiteral("text/html"), "Version:0.9\r\nSourceURL:http://example.org/a/page.html\r\n<p>x</p>");
    SetClipboard(std::move(data));
    EXPECT_EQ(Editor->GetHTMLSourceBase(), QStringLiteral("http://example.org/a/"));
    // The clipboard now has no HTML, so the base must be empty and not the one found before.
    SetClipboard(Mime(QStringLiteral("x"), QByteArray()));
    EXPECT_EQ(Editor->GetHTMLSourceBase(), QString());
}

TEST_F(DocViewEditPasteTest, DroppedTextIsInsertedAtTheDropPointAndSelected)
{
    QMimeData data;
    data.setText(QStringLiteral("dropped "));
    EXPECT_EQ(DropAt(data, ItemStart()), Qt::CopyAction);
    EXPECT_EQ(Text(), QByteArray("dropped Hello world"));
    // Only the eight dropped characters are selected, not the text they were put before.
    EXPECT_EQ(Edit().GetSelText(false), QByteArray("dropped "));
    // One drop is one undo step.
    Editor->Undo();
    EXPECT_EQ(Text(), QByteArray("Hello world"));
}

TEST_F(DocViewEditPasteTest, DroppedFilesGoInByTheirKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file object goes out of scope on return, which closes it, so the content is written
    // before the drop reads it. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return QUrl::fromLocalFile(file.fileName());
    };
    // A file of an unknown kind is refused and must leave the text alone, which the next drop
    // relies on.
    QMimeData letter;
    letter.setUrls({write(QStringLiteral("letter.doc"), "binary")});
    EXPECT_EQ(DropAt(letter, ItemStart()), Qt::IgnoreAction);
    EXPECT_EQ(Text(), QByteArray("Hello world"));

    QMimeData notes;
    notes.setUrls({write(QStringLiteral("notes.txt"), "noted ")});
    EXPECT_EQ(DropAt(notes, ItemStart()), Qt::CopyAction);
    EXPECT_EQ(Text(), QByteArray("noted Hello world"));

    // The application handles the files itself: no action reported makes the drop fail.
    Editor->OnDropFiles = [](TCustomDocViewEdit *, const QStringList &, int &, bool &doDefault) { doDefault = false; };
    EXPECT_EQ(DropAt(notes, ItemStart()), Qt::IgnoreAction);
}

TEST_F(DocViewEditPasteTest, MetafilePicturesArePastedDroppedAndDroppedAsFiles)
{
    // A failed ASSERT leaves only this lambda, not the test. The item count is checked before the
    // item is fetched, and the cast gives null for another kind of graphic. Equal bytes show that
    // the metafile is kept as it came and not turned into a bitmap.
    const auto expectMetafileAt = [&](int itemNo, const QByteArray &bytes) {
        ASSERT_GT(Edit().GetItemCount(), itemNo);
        const auto *metafile = dynamic_cast<const TMetafile *>(Edit().GetItem(itemNo)->GetGraphic());
        ASSERT_NE(metafile, nullptr);
        EXPECT_EQ(metafile->Data(), bytes);
    };
    const QByteArray emf = testing::EnhancedMetafileBytes();
    const QByteArray wmf = testing::WindowsMetafileBytes();

    auto clipboard = std::make_unique<QMimeData>();
    clipboard->setData(QStringLiteral("image/x-emf"), emf);
    SetClipboard(std::move(clipboard));
    // The metafile is the only format on the clipboard, so it must be enough to allow a paste.
    EXPECT_TRUE(Editor->CanPaste());
    CaretAt(1);
    Editor->Paste();
    // The picture goes in before the text and becomes item 0. The undo has to bring the text back
    // there, as the next steps look at item 0 again.
    expectMetafileAt(0, emf);
    Editor->Undo();
    ASSERT_EQ(Text(), QByteArray("Hello world"));

    QMimeData dropped;
    dropped.setData(QStringLiteral("image/x-wmf"), wmf);
    EXPECT_EQ(DropAt(dropped, ItemStart()), Qt::CopyAction);
    expectMetafileAt(0, wmf);
    Editor->Undo();
    ASSERT_EQ(Text(), QByteArray("Hello world"));

    // Bytes that are no metafile insert nothing.
    QMimeData junk;
    // The MIME type is one that was accepted with good data, so only the bytes can be the reason
    // for the refusal.
    junk.setData(QStringLiteral("image/x-emf"), "junk");
    EXPECT_EQ(DropAt(junk, ItemStart()), Qt::IgnoreAction);
    EXPECT_EQ(Text(), QByteArray("Hello world"));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("drawing.emf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(emf);
    // Closing writes out what is still buffered, so the drop reads the full file.
    file.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file.fileName())});
    EXPECT_EQ(DropAt(files, ItemStart()), Qt::CopyAction);
    expectMetafileAt(0, emf);
}

TEST_F(DocViewEditPasteTest, APastedMetafileKeepsItsOwnSizeInTheSavedDocument)
{
    auto clipboard = std::make_unique<QMimeData>();
    clipboard->setData(QStringLiteral("image/x-emf"), testing::EnhancedMetafileBytes());
    SetClipboard(std::move(clipboard));
    CaretAt(1);
    Editor->Paste();
    const TGraphic *pasted = Edit().GetItem(0)->GetGraphic();
    ASSERT_NE(dynamic_cast<const TMetafile *>(pasted), nullptr);
    // Sizes above zero are required first, or the comparison at the end could pass on zeros alone.
    ASSERT_GT(pasted->Width(), 0);
    ASSERT_GT(pasted->Height(), 0);

    QByteArray data;
    QBuffer out(&data);
    out.open(QIODevice::WriteOnly);
    // QBuffer writes straight into data, so the document can be read back while out is still open.
    ASSERT_TRUE(Editor->SaveDVFToStream(out, false));
    TDocViewEdit reader;
    // The reader gets the same style sheet before it loads, because items refer to their styles by
    // number.
    reader.SetStyle(&Style);
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(reader.LoadDVFFromStream(in));
    const TCustomDVItemInfo *picture = reader.EditData().GetItem(0);
    ASSERT_NE(dynamic_cast<const TMetafile *>(picture->GetGraphic()), nullptr);
    // With both starting at zero, a property that is not found cannot match the size of the pasted
    // picture.
    int width = 0;
    int height = 0;
    EXPECT_TRUE(picture->GetIntProperty(dvepWidth, width));
    EXPECT_TRUE(picture->GetIntProperty(dvepHeight, height));
    EXPECT_EQ(width, pasted->Width());
    EXPECT_EQ(height, pasted->Height());
}

TEST_F(DocViewEditPasteTest, AReadOnlyEditorTakesDropsOnlyWhenAllowed)
{
    QMimeData data;
    data.setText(QStringLiteral("x"));
    Editor->SetReadOnly(true);
    EXPECT_EQ(DropAt(data, ItemStart()), Qt::IgnoreAction);
    Editor->DocumentFlags |= dvflReadOnlyEditorDrops;
    TDVDropTarget target(*Editor);
    // Only the entry is tested here. DragLeave then ends the drag without a drop, so nothing is
    // inserted.
    EXPECT_NE(target.DragEnter(&data, MK_LBUTTON, ItemStart(), Qt::CopyAction), Qt::IgnoreAction);
    target.DragLeave();
}

} // namespace
} // namespace dv
