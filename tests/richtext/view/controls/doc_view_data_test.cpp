/*
 * Checks what a document answers when it has to ask the control around it for settings, colours,
 * hints, events and shared caches. The tests set a field or handler on View, call the matching
 * method of Data() and compare the result; some go the other way and look at what a call on Data()
 * wrote into the control. Font cache, marker list and style maps are shared through the outermost
 * document, so their tests also cover a nested document or one that has lost its root flag. Tests
 * that depend on a real window call Show() before anything else.
 */
#include "richtext/view/controls/doc_view_data.h"

#include "doc_view_fixture.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::DocViewFixture;
using dv_test::NormalStyle;

class DocViewDataTest : public DocViewFixture
{
};

TEST_F(DocViewDataTest, AreaTopPlacesAShortDocumentByTheVerticalAlignment)
{
    // The window has to have its size before the viewport height is read, because the document
    // heights below are derived from it.
    Show(200, 104);
    const int client = View->viewport()->height();
    struct Case
    {
        TTextLayout Align;
        int Spare; // client height minus document height
        int Top;
    };
    for (const Case &c : {Case{tlTop, 40, 0}, Case{tlCenter, 5, 2}, Case{tlCenter, -30, 0}, Case{tlBottom, 40, 40},
                          Case{tlBottom, -1, 0}}) {
        SCOPED_TRACE(::testing::Message() << int(c.Align) << " " << c.Spare);
        View->VAlign = c.Align;
        // The height is set directly, without formatting, so just the offset arithmetic is tested.
        // Centring with 5 spare pixels gives 5 div 2 = 2. A negative spare means the document is
        // taller than the window, and then the top stays at 0 for centre and bottom alike.
        Data().DocumentHeight = client - c.Spare;
        EXPECT_EQ(Data().GetAreaTop(), c.Top);
        int x = -1;
        int y = -1;
        Data().GetAbsoluteOrigin(x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, c.Top);
        // Client coordinates move down by the offset.
        EXPECT_EQ(Data().GetVOffs(), -c.Top);
    }
}

TEST_F(DocViewDataTest, VerticalStepKeepsALongDocumentWithin32000Steps)
{
    Show();
    ASSERT_EQ(View->VSmallStep(), 10);
    struct Case
    {
        int Height;
        bool BarVisible;
        int Step;
    };
    // 1,000,000 div 32000 = 31 still leaves 32258 steps, so one more; back to 10 once it fits again; a hidden
    // bar leaves the step alone.
    for (const Case &c : {Case{1000000, true, 32}, Case{500, true, 10}, Case{1000000, false, 10}}) {
        SCOPED_TRACE(c.Height);
        // The cases run in order on one view. The third starts at the 10 restored by the second,
        // so a recalculation in spite of the hidden bar would show up as 32.
        View->SetVScrollVisible(c.BarVisible);
        Data().DocumentHeight = c.Height;
        Data().AdjustVStep();
        EXPECT_EQ(View->VSmallStep(), c.Step);
    }
}

TEST_F(DocViewDataTest, SettingsAreTheControls)
{
    // In this first half the document writes through to the control. From LeftMargin on, the
    // control is changed and the document has to report the new value.
    Data().SetOptions(dvoSingleClick);
    Data().SetDVFOptions(dvfoSaveBack);
    Data().SetRTFOptions(3);
    Data().SetDVFWarnings(4);
    Data().SetDocumentFlags(0x0412);
    EXPECT_EQ(View->Options, dvoSingleClick);
    EXPECT_EQ(View->DVFOptions, dvfoSaveBack);
    EXPECT_EQ(View->RTFOptions, 3);
    EXPECT_EQ(View->DVFWarnings, 4);
    EXPECT_EQ(View->DocumentFlags, 0x0412);
    View->LeftMargin = 7;
    View->MaxTextWidth = 300;
    View->Delimiters = " ,";
    View->CPEventKind = cpeWhenVisible;
    View->Cursor = -4;
    EXPECT_EQ(Data().GetLeftMargin(), 7);
    EXPECT_EQ(Data().GetMaxTextWidth(), 300);
    QByteArray delimiters;
    Data().GetDelimiters(delimiters);
    EXPECT_EQ(delimiters, " ,");
    EXPECT_EQ(Data().GetCPEventKind(), cpeWhenVisible);
    EXPECT_EQ(Data().GetNormalCursor(), -4);
    // From here on addresses are compared, so the document must hand out the control's own objects
    // and not copies of them.
    EXPECT_EQ(Data().GetStyle(), &Style);
    EXPECT_EQ(Data().GetParentControl(), View.get());
    EXPECT_EQ(Data().GetBackground(), &View->Background());
    EXPECT_EQ(Data().GetCanvas(), &View->GetCanvas());
}

TEST_F(DocViewDataTest, ColourIsTheControlsOrTheStyleSheets)
{
    Style.Color = 0x123456;
    EXPECT_EQ(Data().GetColor(), 0x123456u);
    View->SetColor(0x00FF00);
    EXPECT_EQ(Data().GetColor(), 0x00FF00u);
    // clNone means that the control has no colour of its own and the style sheet decides. With the
    // sheet gone as well, the window colour is the last resort.
    View->SetColor(bv::clNone);
    View->SetStyle(nullptr);
    EXPECT_EQ(Data().GetColor(), bv::clWindow);
}

TEST_F(DocViewDataTest, HyperlinksReadFromAFileBecomeHotItems)
{
    struct Case
    {
        int Read, Given;
    };
    for (bool handler : {false, true}) {
        int seen = 0;
        // Both rounds expect the same numbers, since the conversion does not depend on a handler
        // being set.
        View->OnReadHyperlink = nullptr;
        if (handler)
            View->OnReadHyperlink = [&](TCustomDocView *, const QByteArray &, const QByteArray &, int, int &styleNo,
                                        TDVTag &, QByteArray &) { seen = styleNo; };
        // -6 becomes -4 and -3 becomes -10, while 0 and -5 pass through unchanged. The conversion
        // comes before the handler is called, which is why the handler sees the converted number.
        for (const Case &c : {Case{-6, -4}, Case{-3, -10}, Case{0, 0}, Case{-5, -5}}) {
            int styleNo = c.Read;
            TDVTag tag;
            QByteArray name;
            Data().ReadHyperlink("http://x", "", 1, styleNo, tag, name);
            EXPECT_EQ(styleNo, c.Given);
            if (handler) {
                EXPECT_EQ(seen, c.Given);
            }
        }
    }
}

TEST_F(DocViewDataTest, SaveItemToFileTakesTheHandlersTextOnlyWhenItClearsDoDefault)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    QByteArray text = "default";
    EXPECT_FALSE(Data().SaveItemToFile("p", &Data(), 0, 0, false, text));
    for (bool clear : {false, true}) {
        View->OnSaveItemToFile = [clear](TCustomDocView *, const QByteArray &, TCustomDVData *, int, int, bool,
                                         QByteArray &out, bool &doDefault) {
            // The flag arrives as true, so a handler that does not touch it makes the call return
            // false, the same answer as with no handler.
            EXPECT_TRUE(doDefault);
            out = "mine";
            doDefault = !clear;
        };
        EXPECT_EQ(Data().SaveItemToFile("p", &Data(), 0, 0, false, text), clear);
    }
    // The text is checked after the round that cleared the flag; nothing is promised about it when
    // the call returns false.
    EXPECT_EQ(text, "mine");
}

TEST_F(DocViewDataTest, ImportPictureHandsOnTheInvalidFlagAndResetsIt)
{
    bool invalid = true;
    EXPECT_EQ(Data().ImportPicture("a.png", 1, 1, invalid), nullptr);
    EXPECT_TRUE(invalid); // no handler: untouched
    // A true left over on the control must be cleared before the handler runs, or an earlier
    // failure would be reported for this picture too. The handler then sets the flag, the call
    // passes it to the caller's variable and clears it on the control again.
    View->InvalidPicture = true;
    View->OnImportPicture = [](TCustomDocView *sender, const QByteArray &, int, int, std::unique_ptr<TGraphic> &) {
        EXPECT_FALSE(sender->InvalidPicture);
        sender->InvalidPicture = true;
    };
    invalid = false;
    Data().ImportPicture("a.png", 1, 1, invalid);
    EXPECT_TRUE(invalid);
    EXPECT_FALSE(View->InvalidPicture);
}

TEST_F(DocViewDataTest, ItemHintComesFromTheItemThroughTheHandler)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    Data().GetItem(0)->SetStringProperty(dvespHint, "item hint");
    QByteArray hint;
    Data().GetItemHint(&Data(), 0, "default", hint);
    EXPECT_EQ(hint, "item hint");
    // Item -1 stands for no item, so there is no item hint to find and the default is used.
    Data().GetItemHint(&Data(), -1, "default", hint);
    EXPECT_EQ(hint, "default");
    // A handler that empties the text gets the default back, not the item's own hint.
    View->OnItemHint = [](TCustomDocView *, TCustomDVData *, int, QByteArray &text) { text.clear(); };
    Data().GetItemHint(&Data(), 0, "default", hint);
    EXPECT_EQ(hint, "default");
}

TEST_F(DocViewDataTest, TheHintOfATableCellIsTheDefaultForItsItems)
{
    auto table = std::make_unique<TDVTableItemInfo>(1, 1, &Data());
    // The pointer is taken before the table is moved into the document. Ownership changes hands,
    // but the cell stays where it is, so the pointer remains usable.
    TDVTableCellData *cell = table->GetCell(0, 0);
    Data().AddItem(QByteArray(), std::move(table));
    // The old value shows that the output is overwritten even when the resulting hint is empty.
    QByteArray hint = "stale";
    cell->GetItemHint(cell, 0, "ignored", hint);
    EXPECT_EQ(hint, QByteArray());
    cell->SetHint("cell hint");
    cell->GetItemHint(cell, 0, "ignored", hint);
    EXPECT_EQ(hint, "cell hint");
    // The cell's hint takes the place of the caller's default, and an item's own hint beats both.
    // A new cell already contains an item, which is why item 0 can be used without adding one.
    cell->GetItem(0)->SetStringProperty(dvespHint, "item hint");
    cell->GetItemHint(cell, 0, "ignored", hint);
    EXPECT_EQ(hint, "item hint");
}

TEST_F(DocViewDataTest, WriteHyperlinkGivesTheURLAndTheHintAsAttribute)
{
    Data().AddTextItem("link", dv_test::LinkStyle, 0);
    Data().GetItem(0)->SetStringProperty(dvespHint, "say \"hi\"");
    View->OnURLNeeded = [](TCustomDocView *, int id, QByteArray &url) { url = "http://x/" + QByteArray::number(id); };
    QByteArray target;
    QByteArray extras;
    // The fourth argument chooses the form of the hint: 1 gives a title attribute, 2 the \o
    // switch. Double quotes inside the hint become single ones, because they would end the quoted
    // value early.
    Data().WriteHyperlink(3, &Data(), 0, 1, target, extras);
    EXPECT_EQ(target, "http://x/3");
    EXPECT_EQ(extras, "title=\"say 'hi'\"");
    View->OnWriteHyperlink = [](TCustomDocView *, int, TCustomDVData *, int, int, QByteArray &target,
                                QByteArray &extras) {
        target = "own";
        extras += "!";
    };
    // The handler runs after the defaults are filled in, so its "!" lands behind the hint. The
    // title text left in extras by the first call is replaced, not extended.
    Data().WriteHyperlink(3, &Data(), 0, 2, target, extras);
    EXPECT_EQ(target, "own");
    EXPECT_EQ(extras, "\\o \"say 'hi'\"!");
}

TEST_F(DocViewDataTest, FontCacheOfAPassBelongsToTheRootAndOthersFreeTheirOwn)
{
    bv::platform::Canvas &canvas = View->GetCanvas();
    struct Case
    {
        TDVOptions Options;
        bool NT;
        bool Fast;
    };
    // The fast cache needs both the option and the platform flag; the first and third cases each
    // lack one of them and get the ordinary cache.
    for (const Case &c :
         {Case{0, true, false}, Case{dvoFastFormatting, true, true}, Case{dvoFastFormatting, false, false}}) {
        View->Options = c.Options;
        DVIsNTPlatform = c.NT;
        Data().CreateFontInfoCache(canvas);
        TDVFontInfoCache *cache = Data().GetFontInfoCache(canvas, nullptr);
        ASSERT_EQ(cache, Data().FontInfoCache.get());
        EXPECT_EQ(cache->Owner, &Data());
        EXPECT_EQ(dynamic_cast<TDVFontInfoCacheFast *>(cache) != nullptr, c.Fast);
        // The pointer is passed by reference. On the owning document this call ends the pass and
        // clears both the caller's pointer and the member.
        Data().DestroyFontInfoCache(cache);
        EXPECT_EQ(cache, nullptr);
        EXPECT_EQ(Data().FontInfoCache, nullptr);
    }
    DVIsNTPlatform = true;

    // Without a pass of the root, a nested document gets a cache of its own and frees it itself: the root
    // neither keeps nor frees it (it only forgets the reference it was given).
    TDocView other;
    TCustomDVFormattedData *nested = &other.DVData();
    TDVFontInfoCache *own = Data().GetFontInfoCache(canvas, nested);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Owner, nested);
    EXPECT_EQ(Data().FontInfoCache, nullptr);
    // A second pointer to the same cache: the root's call clears this one, while own can still
    // reach the object.
    TDVFontInfoCache *kept = own;
    Data().DestroyFontInfoCache(kept);
    EXPECT_EQ(kept, nullptr);
    // Reading the owner through own relies on the root having left the cache alive; freeing it is
    // left to the nested document.
    EXPECT_EQ(own->Owner, nested);
    nested->DestroyFontInfoCache(own);
    EXPECT_EQ(own, nullptr);
}

TEST_F(DocViewDataTest, MarkerListAndStyleMapsLiveOnTheOutermostDocument)
{
    // With false the call just looks for a list, with true it creates one when there is none.
    EXPECT_EQ(Data().GetMarkerList(false), nullptr);
    TDVMarkerList *list = Data().GetMarkerList(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Data().GetMarkerList(false), list);
    Data().DestroyMarkerList();
    EXPECT_EQ(Data().GetMarkerList(false), nullptr);

    TDVIntegerList *text = nullptr;
    TDVIntegerList *para = nullptr;
    TDVIntegerList *lists = nullptr;
    Data().GetDVFStyleMaps(text, para, lists);
    EXPECT_TRUE(text != nullptr && para != nullptr && lists != nullptr);
    // The caller gets a plain pointer to the document's own map, so freeing the maps has to clear
    // the caller's pointers as well as the member, or they would dangle.
    EXPECT_EQ(text, Data().DVFTextStyleMap.get());
    Data().FreeDVFStyleMaps(text, para, lists);
    EXPECT_TRUE(text == nullptr && para == nullptr && lists == nullptr);
    EXPECT_EQ(Data().DVFTextStyleMap, nullptr);

    // Not the outermost document (an in-place editor's): the questions go on and nothing is kept here.
    View->DocumentFlags &= ~dvflRoot;
    EXPECT_EQ(Data().GetMarkerList(true), nullptr);
    EXPECT_EQ(Data().GetDocProperties(), nullptr);
}

TEST_F(DocViewDataTest, SelectEventWaitsForTheWindow)
{
    int selects = 0;
    View->OnSelect = [&](TCustomDocView *) { ++selects; };
    // Before the window exists the event is dropped and not queued: after Show() and a second call
    // the count is 1, not 2.
    Data().DoSelect();
    EXPECT_EQ(selects, 0);
    Show();
    Data().DoSelect();
    EXPECT_EQ(selects, 1);
}

} // namespace
} // namespace dv
