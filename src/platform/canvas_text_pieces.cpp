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

// The glyphs of one font (and one set of underline and strike-out flags), gathered from every piece.
struct TJoinedRun
{
    QGlyphRun Run;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
};

void DrawJoined(QPainter &painter, const QFont &font, int x, int baseline, QStringView text,
                const std::vector<TTextPiece> &pieces, const QColor &color)
{
    // Laid out for the painter's device, as the painter lays out the text it draws.
    QTextLayout layout(text.toString(), font, painter.device());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();

    std::vector<TJoinedRun> joined;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const qsizetype from = pieces[p].Start;
        const qsizetype end = PieceEnd(text, pieces, p);
        if (end <= from)
            continue;
        const QPointF shift(pieces[p].X - line.cursorToX(static_cast<int>(from)), 0);
        for (const QGlyphRun &run : layout.glyphRuns(static_cast<int>(from), static_cast<int>(end - from))) {
            auto same = std::find_if(joined.begin(), joined.end(), [&run](const TJoinedRun &j) {
                return j.Run.rawFont() == run.rawFont() && j.Run.flags() == run.flags();
            });
            if (same == joined.end())
                same = joined.insert(joined.end(), TJoinedRun{run, {}, {}});
            same->Glyphs.append(run.glyphIndexes());
            for (const QPointF &position : run.positions())
                same->Positions.append(position + shift);
        }
    }
    painter.setPen(color);
    // The glyphs stand on the line's baseline, which lies the line's ascent below its top.
    const QPointF origin(x, baseline - line.ascent());
    for (TJoinedRun &j : joined) {
        j.Run.setGlyphIndexes(j.Glyphs);
        j.Run.setPositions(j.Positions);
        painter.drawGlyphRun(origin, j.Run);
    }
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
