/*
 * Drives a shown rich text editor with randomly drawn keys, mouse actions and clipboard traffic,
 * and checks it against a plain-text model after each step. Step draws an action, sends it to the
 * editor as Qt events, applies the same change to FModel and sets the caret it expects, or -1 when
 * the action does not decide one. Look then reads the editor back, ExpectText compares text and
 * caret, and CheckPlaces tests the positions and copies them into the model for the next step.
 * FHistory collects the texts undo and redo may bring back, and FClipboard mirrors the clipboard.
 * The first failure ends the run, and Report joins it with the step list.
 */
#include "input_run.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/edit/edit_data.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <array>

namespace dv_run {

namespace {

// What is typed: words of several scripts, letters with combining marks (one of them a mark on a space), and
// spaces, so that lines wrap and words meet marks.
const std::array<QString, 16> Typed = {
    QStringLiteral("aaaa"),
    QStringLiteral("bc"),
    QStringLiteral(" "),
    QStringLiteral(" "),
    QStringLiteral(" xyz"),
    QString::fromUtf16(u"e\u0301"),
    QString::fromUtf16(u"A\u0308kn"),
    QString::fromUtf16(u"\u03b1\u03b2\u03b3"),
    QString::fromUtf16(u"\u0436\u0443\u043a"),
    QString::fromUtf16(u"t\u01b0\u0301"),
    QString::fromUtf16(u"\u0915\u094d\u0937"),
    QString::fromUtf16(u"\u4e2d\u6587"),
    QString::fromUtf16(u" \u0308x"),
    QString::fromUtf16(u"o\u0302\u0323"),
    QStringLiteral("Q 5L3"),
    QStringLiteral("w "),
};

// Plain text put on the clipboard by another program.
const std::array<QString, 4> ClipboardTexts = {
    QStringLiteral("plain"),
    QStringLiteral("two\nlines"),
    QString::fromUtf16(u"e\u0301t\u00e9"),
    QStringLiteral(" spaced words "),
};

// Text has to be written the way TPlainDocument::Read renders the pasted items: a line feed
// between paragraphs, a tab character for a tab item and U+FFFC for an embedded object. It becomes
// FClipboard and is what the model pastes.
struct TClipboardRTF
{
    QByteArray RTF;
    QString Text; // what it reads as
};

// RTF put on the clipboard by another program: formatted text, two paragraphs, a hyperlink field, and an
// embedded object shown by a metafile stored as binary data with brace bytes in it, followed by three tabs; the
// object's RTF also as some programs write it, ending before its outermost group closes.
std::vector<TClipboardRTF> ClipboardRTFs()
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs20 ";
    QByteArray object = head +
                        "{\\object\\objemb\\objw3600\\objh3600{\\*\\objclass PBrush}{\\result {\\pict\\wmetafile8"
                        "\\picw6350\\pich6350\\picwgoal3600\\pichgoal3600 \\bin10 ";
    // The length is given because these bytes are data, and it has to agree with the \bin10
    // written just before them. They hold two opening and three closing braces, so a reader that
    // counted them as groups would lose its nesting.
    object += QByteArray("\xff{\xff}\xff\xff{}\xff}", 10);
    // The first three braces close the picture, the result and the object; the last one closes the
    // outermost group. That last brace is the byte chopped(1) drops below, and both forms are
    // expected to read the same.
    object += "}}}\\tab\\tab\\tab}";
    return {
        {head + "Hello {\\b bold} world}", QStringLiteral("Hello bold world")},
        {head + "one\\par two}", QStringLiteral("one\ntwo")},
        {head + "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt link text}}}",
         QStringLiteral("link text")},
        {object, QString(QChar(0xFFFC)) + QStringLiteral("\t\t\t")},
        {object.chopped(1), QString(QChar(0xFFFC)) + QStringLiteral("\t\t\t")},
    };
}

// Caret and selection keys.
struct TMoveKey
{
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char *Name;
};
// Step predicts a caret for Left, Right, Ctrl+Home and Ctrl+End pressed without Shift. For the
// other keys it relies on the general checks of text and caret place, so a key can be added here
// without a prediction.
const std::array<TMoveKey, 10> MoveKeys = {{
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
    {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
    {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
    {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
}};

// The steps a run draws, with their weights.
enum class TInputStep {
    Type,
    Enter,
    Backspace,
    Delete,
    WordBackspace,
    WordDelete,
    Move,
    Click,
    ShiftClick,
    DoubleClick,
    Drag,
    Copy,
    Cut,
    PasteOwn,
    PasteText,
    PasteRTF,
    Undo,
    UndoRedo,
};
// The weights are relative and need no fixed sum, as DrawStep adds them up; here they make 105, so
// typing comes up in 30 draws of 105. The array size must follow the number of entries. Changing a
// weight or the order changes which steps a given seed produces.
const std::array<std::pair<TInputStep, int>, 18> StepWeights = {{
    {TInputStep::Type, 30},
    {TInputStep::Enter, 4},
    {TInputStep::Backspace, 8},
    {TInputStep::Delete, 6},
    {TInputStep::WordBackspace, 2},
    {TInputStep::WordDelete, 2},
    {TInputStep::Move, 16},
    {TInputStep::Click, 6},
    {TInputStep::ShiftClick, 4},
    {TInputStep::DoubleClick, 3},
    {TInputStep::Drag, 4},
    {TInputStep::Copy, 3},
    {TInputStep::Cut, 3},
    {TInputStep::PasteOwn, 3},
    {TInputStep::PasteText, 2},
    {TInputStep::PasteRTF, 3},
    {TInputStep::Undo, 3},
    {TInputStep::UndoRedo, 3},
}};

// Picks a number below the sum of the weights and walks the table, taking off each weight it
// passes. With a pick of 36, Type leaves 6, Enter leaves 2, and 2 is below the 8 of Backspace,
// which is returned.
TInputStep DrawStep(TDraws &random)
{
    int total = 0;
    for (const auto &[step, weight] : StepWeights)
        total += weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const auto &[step, weight] : StepWeights) {
        if (pick < weight)
            return step;
        pick -= weight;
    }
    // Not reached while the weights are positive, since pick starts below their sum; it gives the
    // function a value on its last path.
    return TInputStep::Type;
}

// A number from 0 to count - 1, used as an index or a coordinate. The count must be at least 1, as
// the distribution needs a range that is not empty.
int Draw(TDraws &random, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// The text with its combining marks and other characters escaped, for a step list.
std::string Shown(const QString &text)
{
    std::string shown;
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
            shown += static_cast<char>(ch.unicode());
        else
            shown += "\\u" + QString::number(ch.unicode(), 16).rightJustified(4, u'0').toStdString();
    }
    return shown;
}

std::string PointText(QPoint p)
{
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// Text from the clipboard with its line ends as line feeds.
QString ClipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    // The pairs go first; replacing single carriage returns before them would turn each pair into
    // two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The document's items as a failure report lists them: style, then text, a paragraph's first item on a line
// of its own.
std::string ItemsShown(dv::TCustomDVData &document)
{
    const TPlainDocument plain = TPlainDocument::Read(document);
    std::string shown;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        // An item's text runs from its own start to the start of the next item. When the next item
        // opens a paragraph, that slice ends with the line feed Read put between them, which is
        // why line feeds are removed below.
        const int start = plain.ItemStart[static_cast<std::size_t>(i)];
        const int end = i + 1 < document.GetItemCount() ? plain.ItemStart[static_cast<std::size_t>(i) + 1]
                                                        : static_cast<int>(plain.Text.size());
        shown += std::string(i == 0                                    ? ""
                             : document.GetItem(i)->GetContinuesPara() ? " "
                                                                       : "\n  ") +
                 "[" + std::to_string(document.GetItem(i)->StyleNo) + "]\"" +
                 Shown(plain.Text.mid(start, end - start).remove(u'\n')) + "\"";
    }
    return shown;
}

} // namespace

// Builds a draw with the first byte lowest, so the bytes 01 02 03 04 give 0x04030201. A last group
// of fewer than four bytes leaves the upper bits zero: of five bytes, the second draw takes one,
// and FNext then stands at 8, past the size, so the third draw comes from the generator. The cast
// before the shift keeps a high byte from being shifted into the sign of an int.
TDraws::result_type TByteDraws::operator()()
{
    if (UsedUp())
        return FAfter();
    result_type draw = 0;
    for (int shift = 0; shift < 32; shift += 8, ++FNext)
        if (FNext < FSize)
            draw |= static_cast<result_type>(FData[FNext]) << shift;
    return draw;
}

// Sets up the surroundings before the editor exists, then the editor with a single empty text
// item, and lays it out. The fixed resolution, metrics source and window size matter because
// random points are drawn in viewport pixels: with another layout the same seed would click on
// other text.
TInputRun::TInputRun()
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    // The override is global to the process, so its value is kept here for the destructor to put
    // back.
    FSavedPPI = dv::ScreenPPIOverride;
    dv::ScreenPPIOverride = 96;
    FStyle.TextStyles().Clear();
    // Two text styles, 0 plain and 1 bold, which are the numbers a failure report shows in
    // brackets when an item uses them.
    for (const bool bold : {false, true}) {
        dv::TFontInfo &font = *FStyle.TextStyles().Add();
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Size = 10;
        font.Unicode = true;
        if (bold)
            font.Style = {dv::fsBold};
    }
    FStyle.ParaStyles().Clear();
    FStyle.ParaStyles().Add();
    // Matches the empty FClipboard, so a paste drawn before any copy is expected to change
    // nothing.
    QApplication::clipboard()->clear();

    FEditor = std::make_unique<dv::TDocViewEdit>();
    FEditor->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    FEditor->SetStyle(&FStyle);
    // Text of many scripts goes to the clipboard as UTF-16 text, which other programs read.
    FEditor->Options |= dv::dvoAutoCopyUnicodeText;
    FEditor->EditData().AddTextItem("", 0, 0);
    FEditor->resize(300, 200);
    FEditor->show();
    FEditor->HandleNeeded();
    FEditor->setFocus();
    QApplication::processEvents();
    FEditor->Format();
    // The empty starting text is one that undo may return to. CheckPlaces also reads
    // FHistory.back(), which needs at least one entry.
    FHistory.push_back(QString());
}

// The editor goes while the overridden resolution is still in force, and the old value is restored
// after it.
TInputRun::~TInputRun()
{
    FEditor.reset();
    QApplication::processEvents();
    dv::ScreenPPIOverride = FSavedPPI;
}

std::string TInputRun::Run(uint32_t seed, int length)
{
    TInputRun run;
    TSeededDraws random(seed);
    for (int i = 0; i < length; ++i)
        if (!run.Step(random))
            break;
    return run.Report();
}

// The numbers start at 1 and match the step number in the failure text, because a step is added to
// FSteps before it can fail.
std::string TInputRun::Report() const
{
    if (FFailure.empty())
        return {};
    std::string report = FFailure + "\nsteps:\n";
    for (std::size_t i = 0; i < FSteps.size(); ++i)
        report += std::to_string(i + 1) + ": " + FSteps[i] + "\n";
    return report;
}

// Keeps the first failure and ignores later ones, which may just follow from it. FSteps must not
// be empty here, so each case of Step records its description before it checks anything. The state
// shown is FBefore, as the model may already have been changed by the step.
void TInputRun::Fail(const std::string &what)
{
    if (FFailure.empty())
        FFailure = "step " + std::to_string(FSteps.size()) + " (" + FSteps.back() + "): " + what +
                   "; before the step the caret was at " + std::to_string(FBefore.Caret) + ", the anchor at " +
                   std::to_string(FBefore.Anchor) + " in \"" + Shown(FBefore.Text) +
                   "\"; items before the step ([style]\"text\"):\n  " + FBeforeItems;
}

// Works on a copy, so the model keeps its selection. Call it before the model replaces that
// selection; afterwards the text in between is lost. Without a selection it records the current
// text again, which does no harm to a search of the history.
void TInputRun::RecordSelectionDeleted()
{
    TPlainTextModel deleted = FModel;
    deleted.Replace(QString());
    FHistory.push_back(deleted.Text);
}

void TInputRun::Key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(FEditor.get(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

// Sends one key event per UTF-16 unit, which fits Typed, where each character is a single unit.
// The string in the event carries the character; the key code is filled in for space and a to z,
// so c gives Key_A + 2, and capitals, digits and other scripts go as Key_unknown.
void TInputRun::Type(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        const Qt::Key key = unit == u' '                   ? Qt::Key_Space
                            : unit >= u'a' && unit <= u'z' ? static_cast<Qt::Key>(Qt::Key_A + (unit - u'a'))
                                                           : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, FEditor.get(), key, QString(ch), Qt::NoModifier);
    }
    QApplication::processEvents();
}

// A null argument leaves its format out, while an empty but non-null one would still be offered. A
// paste of RTF passes a null text so that the editor finds no plain text to fall back on. The
// clipboard takes ownership of the data.
void TInputRun::PutOnClipboard(const QString &text, const QByteArray &rtf)
{
    auto *data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!rtf.isNull())
        data->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The braces fix the order of the two draws, x before y; as plain function arguments they could be
// drawn in either order, and a seed would not mean the same run with each compiler.
QPoint TInputRun::RandomPoint(TDraws &random) const
{
    const QWidget *viewport = FEditor->viewport();
    return {Draw(random, viewport->width()), Draw(random, viewport->height())};
}

// Turns the editor's item and offset pairs into indices of one string. A place in an item that
// does not exist becomes -1, which CheckPlaces reports. SelAnchor and SelEnd keep the order the
// document gives, so SelEnd may be the smaller one.
TInputRun::TSeen TInputRun::Look()
{
    TSeen seen;
    dv::TDVEditDVData &data = FEditor->EditData();
    seen.Plain = TPlainDocument::Read(data);
    seen.Caret = seen.Plain.Index(data, FEditor->CaretItemNo(), FEditor->CaretOffset());
    seen.HasSelection = data.SelectionExists(false, false);
    if (seen.HasSelection) {
        int startNo = 0, endNo = 0, startOffs = 0, endOffs = 0;
        data.GetSelectionBoundsEx(startNo, endNo, startOffs, endOffs, false);
        seen.SelAnchor = seen.Plain.Index(data, startNo, startOffs);
        seen.SelEnd = seen.Plain.Index(data, endNo, endOffs);
    }
    return seen;
}

// The text comes first: a caret index means little in a text that already differs, so the caret is
// compared when the texts agree.
void TInputRun::ExpectText(const TSeen &seen, int expectedCaret)
{
    if (seen.Plain.Text != FModel.Text)
        Fail("the document reads \"" + Shown(seen.Plain.Text) + "\", expected \"" + Shown(FModel.Text) + "\"");
    else if (expectedCaret >= 0 && seen.Caret != expectedCaret)
        Fail("the caret is at " + std::to_string(seen.Caret) + ", expected at " + std::to_string(expectedCaret) +
             " in \"" + Shown(FModel.Text) + "\"");
}

void TInputRun::CheckPlaces(const TSeen &seen)
{
    // The boundary test below runs on the model's text, so it has to be the text the indices were
    // taken from.
    FModel.Text = seen.Plain.Text;
    const auto misplaced = [&](int index) {
        // The range is tested separately because IsClusterBoundary answers true for an index
        // outside the text.
        return index < 0 || index > FModel.Text.size() || !FModel.IsClusterBoundary(index);
    };
    if (misplaced(seen.Caret))
        Fail("the caret at " + std::to_string(seen.Caret) + " parts a character cluster of \"" + Shown(FModel.Text) +
             "\"");
    if (seen.HasSelection) {
        if (misplaced(seen.SelAnchor) || misplaced(seen.SelEnd))
            Fail("the selection " + std::to_string(seen.SelAnchor) + ".." + std::to_string(seen.SelEnd) +
                 " parts a character cluster of \"" + Shown(FModel.Text) + "\"");
        else if (seen.SelEnd != seen.Caret)
            Fail("the selection " + std::to_string(seen.SelAnchor) + ".." + std::to_string(seen.SelEnd) +
                 " ends away from the caret at " + std::to_string(seen.Caret));
    }
    // From here the model follows the editor. This is how the results of clicks, drags and
    // vertical moves, which Step does not predict, become the starting point of the next step.
    FModel.Caret = seen.Caret;
    FModel.Anchor = seen.HasSelection ? seen.SelAnchor : seen.Caret;
    // Skips a text equal to the last one, so caret moves do not lengthen the history.
    if (FHistory.back() != FModel.Text)
        FHistory.push_back(FModel.Text);
}

// The order inside a case matters: record the step, send the events, note the texts undo may
// return to, and change the model last, since those texts are worked out from the model before the
// change.
bool TInputRun::Step(TDraws &random)
{
    if (!FFailure.empty())
        return false;
    const TInputStep step = DrawStep(random);
    FBefore = FModel;
    FBeforeItems = ItemsShown(FEditor->EditData());
    const TPlainTextModel &before = FBefore;
    // The caret expected after the step; -1 when the step does not decide it.
    int caret = -1;
    switch (step) {
    case TInputStep::Type: {
        const QString &text = Typed[static_cast<std::size_t>(Draw(random, Typed.size()))];
        FSteps.push_back("type \"" + Shown(text) + "\"");
        Type(text);
        // Each key is a change of its own, which undo may give back.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Records the text after each shorter prefix, starting with the empty one, which is
            // the selection deleted. For "bc" these are the text with nothing typed and with "b";
            // the full text is added by CheckPlaces.
            TPlainTextModel typed = FModel;
            typed.Type(text.left(i));
            FHistory.push_back(typed.Text);
        }
        FModel.Type(text);
        caret = FModel.Caret;
        break;
    }
    case TInputStep::Enter: {
        const bool lineBreak = Draw(random, 3) == 0;
        FSteps.push_back(lineBreak ? "Shift+Enter" : "Enter");
        Key(Qt::Key_Return, lineBreak ? Qt::ShiftModifier : Qt::NoModifier);
        // A selection goes first, as a change of its own.
        RecordSelectionDeleted();
        // The model makes no difference between a new paragraph and a line break, as
        // TPlainDocument::Read gives a line feed for both.
        FModel.Replace(QStringLiteral("\n"));
        caret = FModel.Caret;
        break;
    }
    case TInputStep::Backspace:
        FSteps.push_back("Backspace");
        Key(Qt::Key_Backspace);
        FModel.Backspace();
        caret = FModel.Caret;
        break;
    case TInputStep::Delete:
        FSteps.push_back("Delete");
        Key(Qt::Key_Delete);
        FModel.Delete();
        caret = FModel.Caret;
        break;
    case TInputStep::WordBackspace:
    case TInputStep::WordDelete: {
        const bool back = step == TInputStep::WordBackspace;
        FSteps.push_back(back ? "Ctrl+Backspace" : "Ctrl+Delete");
        Key(back ? Qt::Key_Backspace : Qt::Key_Delete, Qt::ControlModifier);
        if (FModel.HasSelection()) {
            FModel.Replace(QString());
            caret = FModel.Caret;
            break;
        }
        // Some characters next to the caret are gone, the rest is untouched (at the end of an empty last
        // paragraph Ctrl+Delete takes that paragraph, as Delete does).
        const TSeen seen = Look();
        // How far a word deletion reaches is left to the editor and taken from the lengths. With
        // "ab cd" and the caret at 5, Ctrl+Backspace leaving "ab " gives removed 2 and from 3, and
        // cutting these two from the old text must give the new one. With "ab\n" and the caret at
        // 3, Ctrl+Delete may remove the line feed, so from is 2.
        const int removed = static_cast<int>(FModel.Text.size() - seen.Plain.Text.size());
        const bool atEnd = FModel.Caret == FModel.Text.size();
        const int from = back || atEnd ? FModel.Caret - removed : FModel.Caret;
        if (removed < 0 || from < 0 || seen.Plain.Text != QString(FModel.Text).remove(from, removed))
            Fail("the document reads \"" + Shown(seen.Plain.Text) + "\" after a word deletion next to " +
                 std::to_string(FModel.Caret) + " in \"" + Shown(FModel.Text) + "\"");
        FModel.Text = seen.Plain.Text;
        caret = from;
        break;
    }
    case TInputStep::Move: {
        const TMoveKey &key = MoveKeys[static_cast<std::size_t>(Draw(random, MoveKeys.size()))];
        const bool shift = Draw(random, 3) == 0;
        FSteps.push_back(std::string(shift ? "Shift+" : "") + key.Name);
        Key(key.Key, key.Modifiers | (shift ? Qt::ShiftModifier : Qt::NoModifier));
        // A move with Shift extends the selection and predicts no caret; CheckPlaces still
        // requires the selection to end at it.
        if (shift)
            break;
        if (key.Key == Qt::Key_Home && key.Modifiers == Qt::ControlModifier)
            caret = 0;
        else if (key.Key == Qt::Key_End && key.Modifiers == Qt::ControlModifier)
            caret = static_cast<int>(FModel.Text.size());
        else if (key.Modifiers == Qt::NoModifier && !FModel.HasSelection() &&
                 (key.Key == Qt::Key_Left || key.Key == Qt::Key_Right)) {
            // One character cluster, or none where a wrap shows one position at two places.
            const int next =
                key.Key == Qt::Key_Left ? FModel.PrevCluster(FModel.Caret) : FModel.NextCluster(FModel.Caret);
            // Checked here and not through the expected caret because two results are allowed, the
            // old place and the next cluster.
            const int got = Look().Caret;
            if (got != FModel.Caret && got != next)
                Fail(std::string(key.Name) + " moved the caret from " + std::to_string(FModel.Caret) + " to " +
                     std::to_string(got) + ", expected " + std::to_string(next) + " in \"" + Shown(FModel.Text) + "\"");
        }
        break;
    }
    case TInputStep::Click:
    case TInputStep::ShiftClick:
    case TInputStep::DoubleClick: {
        const QPoint p = RandomPoint(random);
        QWidget *viewport = FEditor->viewport();
        if (step == TInputStep::DoubleClick) {
            FSteps.push_back("double click " + PointText(p));
            // As a mouse reports it: a click, then the second press as the double click, and its release.
            QTest::mouseMove(viewport, p);
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p);
        } else {
            const bool shift = step == TInputStep::ShiftClick;
            FSteps.push_back(std::string(shift ? "Shift+click " : "click ") + PointText(p));
            QTest::mouseMove(viewport, p);
            QTest::mouseClick(viewport, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, p);
        }
        QApplication::processEvents();
        if (step == TInputStep::ShiftClick) {
            // The selection keeps its anchor; selecting by words moves it to an edge of its word at most (a
            // word takes in a space that carries a combining mark).
            const TSeen seen = Look();
            // When the click lands on the anchor, no selection is left and the caret stands in for
            // it.
            const int anchor = seen.HasSelection ? seen.SelAnchor : seen.Caret;
            bool crossesWords = false;
            // Looks at the characters between the old and the new anchor. In "ab cd" an anchor
            // going from 4 to 3 passes just c, which is allowed; going from 4 to 0 passes the
            // space at 2 and fails.
            for (int i = std::min(anchor, before.Anchor); i < std::max(anchor, before.Anchor); ++i)
                crossesWords = crossesWords || before.Text[i] == u'\n' ||
                               (before.Text[i] == u' ' && before.IsClusterBoundary(i + 1));
            if (seen.HasSelection && crossesWords)
                Fail("Shift+click moved the selection's anchor from " + std::to_string(before.Anchor) + " to " +
                     std::to_string(anchor));
        }
        break;
    }
    case TInputStep::Drag: {
        const QPoint from = RandomPoint(random);
        const QPoint to = RandomPoint(random);
        FSteps.push_back("drag " + PointText(from) + " to " + PointText(to));
        QWidget *viewport = FEditor->viewport();
        // A press inside the selection would start dragging the selected content: a click there first.
        QTest::mouseMove(viewport, from);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // Passing through the middle gives the editor a move between the ends, as in a real drag,
        // before the pointer reaches its goal.
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
        break;
    }
    case TInputStep::Copy:
    case TInputStep::Cut: {
        const bool cut = step == TInputStep::Cut;
        FSteps.push_back(cut ? "Ctrl+X" : "Ctrl+C");
        if (FModel.HasSelection())
            PutOnClipboard(QStringLiteral("before"), QByteArray());
        Key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        if (!FModel.HasSelection())
            break;
        // What is copied reads as the selected text (items other than text and tabs have no text there).
        FClipboard = FModel.Selected();
        if (!FClipboard.contains(QChar(0xFFFC)) && ClipboardText() != FClipboard)
            Fail("the clipboard holds \"" + Shown(ClipboardText()) + "\", expected \"" + Shown(FClipboard) + "\"");
        if (cut) {
            FModel.Replace(QString());
            caret = FModel.Caret;
        }
        break;
    }
    case TInputStep::PasteOwn:
    case TInputStep::PasteText:
    case TInputStep::PasteRTF: {
        if (step == TInputStep::PasteText) {
            FClipboard = ClipboardTexts[static_cast<std::size_t>(Draw(random, ClipboardTexts.size()))];
            FSteps.push_back("Ctrl+V of the text \"" + Shown(FClipboard) + "\"");
            PutOnClipboard(FClipboard, QByteArray());
        } else if (step == TInputStep::PasteRTF) {
            const std::vector<TClipboardRTF> rtfs = ClipboardRTFs();
            const TClipboardRTF &rtf = rtfs[static_cast<std::size_t>(Draw(random, static_cast<int>(rtfs.size())))];
            FClipboard = rtf.Text;
            FSteps.push_back("Ctrl+V of RTF reading \"" + Shown(FClipboard) + "\"");
            PutOnClipboard(QString(), rtf.RTF);
        } else {
            // The clipboard may hold an earlier copy or cut, or what a previous paste step put
            // there; FClipboard tracks it in each case.
            FSteps.push_back("Ctrl+V of the clipboard \"" + Shown(FClipboard) + "\"");
        }
        Key(Qt::Key_V, Qt::ControlModifier);
        // A paste of an empty clipboard changes nothing.
        if (FClipboard.isEmpty())
            break;
        RecordSelectionDeleted();
        FModel.Paste(FClipboard);
        caret = FModel.Caret;
        break;
    }
    case TInputStep::Undo: {
        FSteps.push_back("Ctrl+Z");
        Key(Qt::Key_Z, Qt::ControlModifier);
        const QString text = Look().Plain.Text;
        // The check is whether the text occurred at some time, not whether it is the latest one,
        // because how the editor groups changes into undo steps is not modelled.
        if (std::find(FHistory.begin(), FHistory.end(), text) == FHistory.end())
            Fail("undo gave \"" + Shown(text) + "\", a text the document never had");
        // The caret and anchor may now lie outside the new text; CheckPlaces replaces them before
        // the next step uses the model.
        FModel.Text = text;
        break;
    }
    case TInputStep::UndoRedo: {
        FSteps.push_back("Ctrl+Z, Ctrl+Shift+Z");
        // With nothing left to undo, Ctrl+Z does nothing and Ctrl+Shift+Z redoes the last undone change.
        const bool canUndo = FEditor->UndoAction() != 0;
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        if (!canUndo) {
            const QString text = Look().Plain.Text;
            if (std::find(FHistory.begin(), FHistory.end(), text) == FHistory.end())
                Fail("redo gave \"" + Shown(text) + "\", a text the document never had");
            FModel.Text = text;
        }
        break;
    }
    }
    const TSeen seen = Look();
    if (FFailure.empty())
        ExpectText(seen, caret);
    // Runs after the text has been found equal, since it takes over the editor's state and would
    // otherwise hide a difference.
    if (FFailure.empty())
        CheckPlaces(seen);
    return FFailure.empty();
}

} // namespace dv_run
