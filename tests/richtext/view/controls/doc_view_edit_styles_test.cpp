/*
 * Applies text and paragraph styles through the editor and checks the items, the undo action and
 * the number of change events. SetUp gives each test the same selected text and starts the count
 * in Changes, so a test sees only what its own calls caused. Later tests cover style conversion by
 * a handler, the current style with its event, and the switch of style with the input language.
 */
#include "editor_fixture.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

// "abc def" with "abc" selected, and a second paragraph style.
class DocViewEditStyles : public EditorFixture
{
protected:
    void SetUp() override
    {
        // This makes sure that paragraph style 1 exists, which the tests apply in place of style
        // 0.
        Style.ParaStyles().Add();
        Fill({"abc def"});
        Edit().SetSelectionAndNotify(0, 1, 0, 4);
        // Attached last, so that filling the text is not counted as a change.
        Editor->OnChange = [this](dv::TCustomDocViewEdit *) { ++Changes; };
    }
    int ItemStyle(int itemNo) { return Edit().GetItem(itemNo)->StyleNo; }

    int Changes = 0;
};

TEST_F(DocViewEditStyles, TextStyleAppliesToTheSelectionAsOneUndoableChange)
{
    Editor->ApplyTextStyle(BoldStyle);
    // A style belongs to a whole item, so the text is split in two at the end of the selection.
    // The undo has to join the parts again as well as restore the style.
    ASSERT_EQ(Edit().GetItemCount(), 2);
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc");
    EXPECT_EQ(ItemStyle(0), BoldStyle);
    EXPECT_EQ(ItemStyle(1), NormalStyle);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Editor->UndoAction(), dv::dvugTextStyle);

    Editor->Undo();
    ASSERT_EQ(Edit().GetItemCount(), 1);
    EXPECT_EQ(ItemStyle(0), NormalStyle);
}

TEST_F(DocViewEditStyles, ParaStyleAppliesToTheSelectedParagraph)
{
    Editor->ApplyParaStyle(1);
    EXPECT_EQ(Edit().GetItemPara(0), 1);
    EXPECT_EQ(Editor->UndoAction(), dv::dvugParaStyle);
    EXPECT_EQ(Changes, 1);
}

TEST_F(DocViewEditStyles, RefusedOrUnhandledStyleCallsChangeNothing)
{
    // No conversion handler is set, so these two calls have nobody to ask and must not leave an
    // undo step. The two calls further down are refused by the read-only state.
    Editor->ApplyParaStyleConversion(7);
    Editor->ApplyStyleConversion(7);
    Editor->SetReadOnly(true);
    Editor->ApplyTextStyle(BoldStyle);
    Editor->ApplyParaStyle(1);
    EXPECT_EQ(ItemStyle(0), NormalStyle);
    EXPECT_EQ(Edit().GetItemPara(0), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Editor->UndoAction(), 0);
}

TEST_F(DocViewEditStyles, ConversionAsksTheHandlerForEveryStyleMet)
{
    std::vector<int> asked;
    // The handler answers through newStyleNo, and the 7 is handed through to it as given. How
    // often it is asked is left open, so only the first style asked about is checked.
    Editor->OnStyleConversion = [&](QObject *sender, int styleNo, int userData, bool, int &newStyleNo) {
        EXPECT_EQ(sender, Editor.get());
        EXPECT_EQ(userData, 7);
        asked.push_back(styleNo);
        newStyleNo = LinkStyle;
    };
    Editor->ApplyStyleConversion(7);
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), NormalStyle);
    EXPECT_EQ(ItemStyle(0), LinkStyle);
}

TEST_F(DocViewEditStyles, CurrentStyleSettersFireTheirEventsOnAChangeOnly)
{
    std::vector<int> textEvents;
    Editor->OnCurTextStyleChanged = [&](dv::TCustomDocViewEdit *) { textEvents.push_back(Editor->CurTextStyleNo()); };
    Editor->SetCurTextStyleNo(BoldStyle);
    // The second call sets the style that is already current, so it must not add an event. The
    // handler reads the style from the editor, which shows that it is set before the event comes.
    Editor->SetCurTextStyleNo(BoldStyle);
    EXPECT_EQ(textEvents, std::vector<int>{BoldStyle});
    EXPECT_EQ(Editor->ActualCurTextStyleNo(), BoldStyle);
}

TEST_F(DocViewEditStyles, InputLanguageSwitchesToAStyleOfItsCharsetWhenAsked)
{
    const int styles = Style.TextStyles().Count();
    // Without the option the call answers false and leaves the current style alone.
    EXPECT_FALSE(Editor->InputLanguageChanged(204));
    EXPECT_EQ(Editor->CurTextStyleNo(), NormalStyle);

    Editor->SetEditorOptions(Editor->EditorOptions() | dv::dvoAutoSwitchLang);
    EXPECT_TRUE(Editor->InputLanguageChanged(204));
    // No style with charset 204 was there, so one is added at the end. Its index is therefore the
    // old count, and it becomes the current style.
    ASSERT_EQ(Style.TextStyles().Count(), styles + 1);
    EXPECT_EQ(Editor->CurTextStyleNo(), styles);
    EXPECT_EQ(Style.TextStyles()[styles]->Charset, 204);
    // Switching back finds the style that is there.
    EXPECT_TRUE(Editor->InputLanguageChanged(Style.TextStyles()[NormalStyle]->Charset));
    EXPECT_EQ(Editor->CurTextStyleNo(), NormalStyle);
    EXPECT_EQ(Style.TextStyles().Count(), styles + 1);
}

} // namespace
} // namespace dv_test
