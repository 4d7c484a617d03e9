/*
 * Turns the steps of a random editing run into other forms and back. Steps are drawn from a seed
 * with one mix's weights, or decoded from raw bytes, four to a step. Text keeps a step whole and
 * can be parsed back, while the byte form keeps only part of its parameters. One table, indexed by
 * the step's kind, serves the drawing, the text and the parsing.
 */
#include "edit_run_ops.h"

#include <array>
#include <sstream>

namespace dv_run {

namespace {

// Count has to stay the last enumerator, since its value is the number of kinds.
constexpr std::size_t KindCount = static_cast<std::size_t>(TEditOpKind::Count);

constexpr std::size_t MixCount = std::size(AllEditMixes);

// Per kind: its name and its weight in each mix (text-heavy, table-heavy, undo/redo, cell editing).
struct TKindInfo
{
    const char *Name;
    std::array<int, MixCount> Weights;
};

// Rows stand in the order of TEditOpKind: Text indexes by kind and Parse casts the row number
// back. A name must be a single word, as Parse reads it up to the next space.
constexpr std::array<TKindInfo, KindCount> Kinds{{
    {"type", {30, 10, 14, 16}},  {"backspace", {8, 3, 5, 5}},   {"delete", {6, 2, 4, 3}},
    {"enter", {6, 2, 4, 6}},     {"caret", {14, 4, 8, 6}},      {"undokey", {2, 2, 8, 4}},
    {"redokey", {1, 1, 6, 3}},   {"textstyle", {5, 2, 3, 4}},   {"parastyle", {3, 1, 2, 2}},
    {"copy", {3, 1, 2, 1}},      {"cut", {2, 1, 2, 1}},         {"paste", {3, 1, 2, 2}},
    {"undo", {3, 3, 10, 5}},     {"redo", {2, 2, 8, 4}},        {"caretstyle", {3, 2, 2, 6}},
    {"table", {1, 3, 2, 1}},     {"open", {2, 10, 5, 8}},       {"close", {1, 2, 2, 2}},
    {"tab", {1, 4, 2, 4}},       {"merge", {1, 5, 3, 1}},       {"insrows", {1, 4, 2, 1}},
    {"inscols", {1, 4, 2, 1}},   {"delrows", {1, 3, 2, 1}},     {"delcols", {1, 3, 2, 1}},
    {"cellstyle", {1, 4, 3, 2}}, {"border", {1, 3, 2, 1}},      {"colour", {1, 3, 2, 1}},
    {"rescol", {1, 3, 2, 1}},    {"resrow", {1, 2, 1, 1}},      {"clear", {1, 2, 1, 2}},
    {"cellbreak", {1, 3, 2, 6}}, {"staleresize", {0, 1, 1, 0}}, {"movecell", {1, 4, 2, 6}},
    {"sameprop", {1, 3, 2, 1}},  {"line", {1, 1, 1, 2}},        {"drop", {2, 2, 2, 2}},
}};

} // namespace

std::string TEditOp::Text() const
{
    std::ostringstream out;
    out << Kinds[static_cast<std::size_t>(Kind)].Name << ' ' << A << ' ' << B << ' ' << C;
    return out.str();
}

std::optional<TEditOp> TEditOp::Parse(const std::string &text)
{
    // Numbers above 65535 lose their high bits in the casts below, so 65537 becomes 1. Anything
    // after the third number is ignored.
    std::istringstream in(text);
    std::string name;
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    if (!(in >> name >> a >> b >> c))
        return std::nullopt;
    for (std::size_t k = 0; k < KindCount; ++k)
        if (name == Kinds[k].Name)
            return TEditOp{static_cast<TEditOpKind>(k), static_cast<uint16_t>(a), static_cast<uint16_t>(b),
                           static_cast<uint16_t>(c)};
    return std::nullopt;
}

const char *MixName(TEditMix mix)
{
    switch (mix) {
    case TEditMix::TextHeavy:
        return "text-heavy";
    case TEditMix::TableHeavy:
        return "table-heavy";
    case TEditMix::UndoRedo:
        return "undo-redo";
    case TEditMix::CellEditing:
        return "cell-editing";
    }
    return "?";
}

std::vector<TEditOp> DrawEditOps(uint32_t seed, TEditMix mix, int count)
{
    std::array<int, KindCount> weights{};
    for (std::size_t k = 0; k < KindCount; ++k)
        weights[k] = Kinds[k].Weights[static_cast<std::size_t>(mix)];
    std::mt19937 random(seed);
    // Weights are relative and need no fixed sum; a kind of weight 0, such as staleresize in the
    // text-heavy mix, is not drawn.
    std::discrete_distribution<int> kind(weights.begin(), weights.end());
    std::uniform_int_distribution<int> param(0, 0xFFFF);
    std::vector<TEditOp> ops;
    ops.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TEditOp op;
        // Kind, A, B and C are drawn in separate statements, which fixes their order, so a seed
        // repeats its steps with the same standard library.
        op.Kind = static_cast<TEditOpKind>(kind(random));
        op.A = static_cast<uint16_t>(param(random));
        op.B = static_cast<uint16_t>(param(random));
        op.C = static_cast<uint16_t>(param(random));
        ops.push_back(op);
    }
    if (mix == TEditMix::CellEditing && count >= 3) {
        // The run ends in a cell editor: opened on a cell, an empty paragraph made there, a style applied at the
        // caret in it; what the history gives back is then compared with that editor open.
        const auto param = static_cast<uint16_t>(seed);
        // The last three drawn steps are overwritten, so the run still has count steps. Seed 7
        // opens with A 7 and B 0, then applies the style with A = 1 + 7 % 3 = 2.
        ops[ops.size() - 3] = TEditOp{TEditOpKind::OpenCell, param, static_cast<uint16_t>(seed >> 16), 0};
        ops[ops.size() - 2] = TEditOp{TEditOpKind::Enter, 1, 0, 0};
        ops[ops.size() - 1] = TEditOp{TEditOpKind::CaretStyle, static_cast<uint16_t>(1 + seed % 3), 0, 0};
    }
    return ops;
}

std::vector<TEditOp> DecodeEditOps(const uint8_t *data, std::size_t size)
{
    std::vector<TEditOp> ops;
    // One to three bytes left over at the end are dropped.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        TEditOp op;
        // The remainder makes any byte a valid kind.
        op.Kind = static_cast<TEditOpKind>(data[i] % KindCount);
        // Small parameters are what matters (indexes, counts, styles); the high bits vary the rest.
        op.A = static_cast<uint16_t>(data[i + 1] | ((data[i + 3] & 0x0F) << 8));
        op.B = static_cast<uint16_t>(data[i + 2] | ((data[i + 3] & 0xF0) << 4));
        // C has no byte of its own. Bytes 5, 3 and 0x21 after the kind give A 0x105, B 0x203 and C
        // 5 ^ 3 = 6.
        op.C = static_cast<uint16_t>(data[i + 1] ^ data[i + 2]);
        ops.push_back(op);
    }
    return ops;
}

// The inverse of DecodeEditOps only for steps whose A and B are below 4096 and whose C is the xor
// of their low bytes; otherwise the top four bits and C are lost.
std::vector<uint8_t> EncodeEditOps(const std::vector<TEditOp> &ops)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(ops.size() * 4);
    for (const TEditOp &op : ops) {
        bytes.push_back(static_cast<uint8_t>(op.Kind));
        bytes.push_back(static_cast<uint8_t>(op.A & 0xFF));
        bytes.push_back(static_cast<uint8_t>(op.B & 0xFF));
        bytes.push_back(static_cast<uint8_t>(((op.A >> 8) & 0x0F) | ((op.B >> 4) & 0xF0)));
    }
    return bytes;
}

std::string OpsText(const std::vector<TEditOp> &ops)
{
    std::string text;
    for (const TEditOp &op : ops)
        text += op.Text() + '\n';
    return text;
}

std::vector<TEditOp> ParseOps(const std::string &text)
{
    std::vector<TEditOp> ops;
    std::istringstream in(text);
    std::string line;
    // Lines that don't parse, blank ones included, are skipped without an error.
    while (std::getline(in, line))
        if (std::optional<TEditOp> op = TEditOp::Parse(line))
            ops.push_back(*op);
    return ops;
}

} // namespace dv_run
