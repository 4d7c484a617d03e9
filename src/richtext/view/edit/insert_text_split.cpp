/*
 * Cuts a text into pieces in one pass, as positions into the text and without copying characters.
 * Split looks at each unit, and a separator closes the run before it through EndRun or AddRun. A
 * break isn't stored as a piece: it waits in the flags until AddRun hands it to the next run. The
 * flags aren't reset at the end, so one splitter serves one text.
 */
#include "richtext/view/edit/insert_text_split.h"

namespace dv {

namespace {

constexpr char16_t TabChar = 9;
constexpr char16_t LineFeed = 10;
constexpr char16_t VerticalTab = 11;
constexpr char16_t FormFeed = 12;
constexpr char16_t CarriageReturn = 13;
constexpr char16_t LineSeparator = 0x2028;
constexpr char16_t ParagraphSeparator = 0x2029;

// Walks the text once, collecting the pieces and the break that waits for the next one.
class TextSplitter
{
public:
    TextSplitter(bool tabsAsItems, bool pageBreaksAllowed)
        : FTabsAsItems(tabsAsItems), FPageBreaksAllowed(pageBreaksAllowed)
    {
    }

    std::vector<TDVTextPiece> Split(const QString &units, bool unicode)
    {
        // The unit that would complete a two-unit break. In "a\r\nb" the CR ends "a" and sets LF
        // here; the LF at 2 only moves the run start to 3. Two CRs in a row don't match and give
        // two breaks.
        char16_t pair = 0;
        for (qsizetype i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i].unicode();
            if (pair != 0 && unit == pair) {
                pair = 0;
                FPieceStart = i + 1;
                continue;
            }
            pair = 0;
            switch (unit) {
            case CarriageReturn:
            case LineFeed:
                EndRun(i, false);
                pair = unit == CarriageReturn ? LineFeed : CarriageReturn;
                break;
            case ParagraphSeparator:
                if (!unicode)
                    break;
                EndRun(i, false);
                break;
            case VerticalTab:
            case LineSeparator:
                if (!unicode)
                    break;
                EndRun(i, true);
                break;
            case FormFeed:
                EndRun(i, FLastWasLine);
                // Set after EndRun, since AddRun would otherwise give the page break to the run
                // before the form feed.
                FPageBreak = FPageBreaksAllowed;
                break;
            case TabChar:
                if (!FTabsAsItems)
                    break;
                // With a break pending, even an empty run is added and carries it, so the tab
                // piece needs no break: "a\n\tb" gives "a", an empty run with the break, the tab
                // and "b".
                AddRun(FPieceStart, i - FPieceStart, false);
                FPieceStart = i + 1;
                FPieces.push_back(TDVTextPiece{true});
                break;
            default:
                break;
            }
        }
        // Text that ends in a break gets an empty last piece, which becomes the new empty
        // paragraph or line.
        AddRun(FPieceStart, units.size() - FPieceStart, false);
        return std::move(FPieces);
    }

private:
    // The run up to end is complete; a break of the given kind waits for the next one.
    void EndRun(qsizetype end, bool lineBreak)
    {
        // Must run before the flags change, because it uses up the break that waited for this run.
        AddRun(FPieceStart, end - FPieceStart, true);
        FPieceStart = end + 1;
        FBreakPending = true;
        FLastWasLine = lineBreak;
    }

    void AddRun(qsizetype start, qsizetype length, bool breakFollows)
    {
        const bool startsNothing = !FBreakPending && length == 0;
        if (startsNothing && (!FPieces.empty() || !breakFollows))
            return;
        TDVTextPiece piece;
        piece.Start = start;
        piece.Length = length;
        piece.BreakBefore = FBreakPending;
        // FLastWasLine outlives its break for the sake of a later form feed, so it counts only
        // while a break is pending.
        piece.LineBreak = FBreakPending && FLastWasLine;
        piece.PageBreak = FPageBreak;
        FPieces.push_back(piece);
        FBreakPending = false;
        FPageBreak = false;
    }

    const bool FTabsAsItems;
    const bool FPageBreaksAllowed;
    std::vector<TDVTextPiece> FPieces;
    qsizetype FPieceStart = 0;
    bool FBreakPending = false;
    bool FLastWasLine = false;
    bool FPageBreak = false;
};

} // namespace

std::vector<TDVTextPiece> SplitInsertedText(const QString &units, bool unicode, bool tabsAsItems,
                                            bool pageBreaksAllowed)
{
    return TextSplitter(tabsAsItems, pageBreaksAllowed).Split(units, unicode);
}

} // namespace dv
