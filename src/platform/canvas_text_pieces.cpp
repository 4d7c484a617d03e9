#include "platform/canvas_text_pieces.h"

#include "platform/canvas.h"
#include "platform/font_engine_qt.h"
#include "platform/symbol_font.h"
#include "platform/sys_color.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace bv::platform {

namespace {

// The end (exclusive) of piece p of text.
qsizetype PieceEnd(QStringView text, const std::vector<TTextPiece> &pieces, size_t p)
{
    return p + 1 < pieces.size() ? pieces[p + 1].Start : text.size();
}

// The glyphs of a glyph run and their positions as lists of their own: a run of a laid-out text hands out new
// copies of them at every call.
struct TRunGlyphs
{
    QGlyphRun Run;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
};

TRunGlyphs GlyphsOf(const QGlyphRun &run)
{
    return {run, run.glyphIndexes(), run.positions()};
}

// The glyphs of every piece, gathered into one run per font (and set of underline and strike-out flags).
class TGlyphJoiner
{
public:
    // All glyphs of run join the other glyphs of their font, each moved by shiftOf(its position), asked glyph by
    // glyph in order.
    template <typename ShiftOf> void Add(const TRunGlyphs &run, ShiftOf shiftOf)
    {
        TRunGlyphs &joined = Of(run.Run);
        joined.Glyphs.append(run.Glyphs);
        joined.Positions.reserve(joined.Positions.size() + run.Positions.size());
        for (const QPointF &position : run.Positions)
            joined.Positions.append(position + shiftOf(position));
    }

    void Draw(QPainter &painter, QPointF origin)
    {
        for (TRunGlyphs &j : FJoined) {
            j.Run.setGlyphIndexes(j.Glyphs);
            j.Run.setPositions(j.Positions);
            painter.drawGlyphRun(origin, j.Run);
        }
    }

private:
    // The glyphs gathered so far of the font of run.
    TRunGlyphs &Of(const QGlyphRun &run)
    {
        auto same = std::find_if(FJoined.begin(), FJoined.end(), [&run](const TRunGlyphs &j) {
            return j.Run.rawFont() == run.rawFont() && j.Run.flags() == run.flags();
        });
        if (same == FJoined.end())
            same = FJoined.insert(FJoined.end(), TRunGlyphs{run, {}, {}});
        return *same;
    }

    std::vector<TRunGlyphs> FJoined;
};

// Whether the glyphs of runs, the line's runs in order, stand one for each character of text in order: shaping
// joined no characters (a ligature, a surrogate pair), split none and reordered none. Checked where it matters:
// the glyph of the first character of every piece but the first, a space, must be a space.
bool OneGlyphPerCharacter(const std::vector<TRunGlyphs> &runs, QStringView text, const std::vector<TTextPiece> &pieces)
{
    qsizetype glyphs = 0;
    for (const TRunGlyphs &run : runs) {
        if (run.Run.isRightToLeft())
            return false;
        glyphs += run.Glyphs.size();
    }
    if (glyphs != text.size())
        return false;
    qsizetype runStart = 0;
    auto run = runs.begin();
    quint32 space = 0;
    for (size_t p = 1; p < pieces.size(); ++p) {
        const qsizetype start = pieces[p].Start;
        if (start >= text.size())
            break;
        if (text[start] != u' ')
            return false;
        bool newRun = p == 1;
        for (; start >= runStart + run->Glyphs.size(); ++run) {
            runStart += run->Glyphs.size();
            newRun = true;
        }
        if (newRun)
            space = run->Run.rawFont().glyphIndexesForString(QStringLiteral(" ")).value(0);
        if (run->Glyphs[start - runStart] != space)
            return false;
    }
    return true;
}

// Joins the glyphs of text laid out as one line where each glyph stands for one character: the glyph of a
// piece's first character stands where the piece begins in the line.
void JoinByCharacters(TGlyphJoiner &joiner, const std::vector<TRunGlyphs> &runs, const std::vector<TTextPiece> &pieces)
{
    size_t p = 0;
    qsizetype character = 0;
    QPointF shift;
    for (const TRunGlyphs &run : runs)
        joiner.Add(run, [&](QPointF position) {
            for (; p < pieces.size() && pieces[p].Start <= character; ++p)
                if (pieces[p].Start == character)
                    shift = QPointF(pieces[p].X - position.x(), 0);
            ++character;
            return shift;
        });
}

// Joins the glyphs of text laid out as one line piece by piece, wherever shaping put them.
void JoinByPieces(TGlyphJoiner &joiner, const QTextLayout &layout, const QTextLine &line, QStringView text,
                  const std::vector<TTextPiece> &pieces)
{
    for (size_t p = 0; p < pieces.size(); ++p) {
        const qsizetype from = pieces[p].Start;
        const qsizetype end = PieceEnd(text, pieces, p);
        if (end <= from)
            continue;
        const QPointF shift(pieces[p].X - line.cursorToX(static_cast<int>(from)), 0);
        for (const QGlyphRun &run : layout.glyphRuns(static_cast<int>(from), static_cast<int>(end - from)))
            joiner.Add(GlyphsOf(run), [shift](QPointF) { return shift; });
    }
}

void DrawJoined(QPainter &painter, const QFont &font, int x, int baseline, QStringView text,
                const std::vector<TTextPiece> &pieces, const QColor &color)
{
    // Laid out for the painter's device, as the painter lays out the text it draws.
    QTextLayout layout(text.toString(), font, painter.device());
    // The glyphs shaped for the layout are kept for the look-ups below instead of being shaped again.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();

    // The whole line's glyphs come at once where they stand one for each character; otherwise each piece's are
    // looked up on their own (a look-up costs a walk along the line).
    TGlyphJoiner joiner;
    std::vector<TRunGlyphs> runs;
    for (const QGlyphRun &run : line.glyphRuns())
        runs.push_back(GlyphsOf(run));
    if (OneGlyphPerCharacter(runs, text, pieces))
        JoinByCharacters(joiner, runs, pieces);
    else
        JoinByPieces(joiner, layout, line, text, pieces);
    painter.setPen(color);
    // The glyphs stand on the line's baseline, which lies the line's ascent below its top.
    joiner.Draw(painter, QPointF(x, baseline - line.ascent()));
}

} // namespace

void TextOutPieces(Canvas &canvas, int x, int y, QStringView text, const std::vector<TTextPiece> &pieces)
{
    if (text.isEmpty() || pieces.empty())
        return;
    if (canvas.MetricsSource() != TextMetricsSource::Qt || SymbolFontOf(canvas.Font().Name) != SymbolFontKind::None ||
        canvas.GetBkMode() == OPAQUE || canvas.GetTextCharacterExtra() != 0 ||
        (canvas.Font().Style & (fsUnderline | fsStrikeOut)) != 0) {
        for (size_t p = 0; p < pieces.size(); ++p) {
            const QStringView piece = text.sliced(pieces[p].Start, PieceEnd(text, pieces, p) - pieces[p].Start);
            canvas.ExtTextOut(x + pieces[p].X, y, 0, nullptr, piece, nullptr);
        }
        return;
    }
    TTextMetric metrics;
    canvas.GetTextMetrics(metrics);
    const QFont font = ToQFont(canvas.Font());
    const QColor color = ToQColor(canvas.Font().Color);
    canvas.PaintWith([&](QPainter &painter) {
        painter.setLayoutDirection(Qt::LeftToRight);
        DrawJoined(painter, font, x, y + metrics.tmAscent, text, pieces, color);
    });
}

} // namespace bv::platform
