#pragma once

#include "plain_text_model.h"

#include "richtext/model/styles/style_sheet.h"

#include <QPoint>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace dv {
class TDocViewEdit;
}

namespace dv_run {

// Where a run's random draws come from: a seeded generator, or the bytes of a fuzzer's input.
class TDraws
{
public:
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    virtual ~TDraws() = default;
    virtual result_type operator()() = 0;
};

// The draws of a seeded Mersenne twister: a run is the same for its seed every time.
class TSeededDraws : public TDraws
{
public:
    explicit TSeededDraws(uint32_t seed) : FGenerator(seed) {}
    result_type operator()() override { return FGenerator(); }

private:
    std::mt19937 FGenerator;
};

// The draws of bytes, four to a draw (little-endian); once they are used up, those of a generator seeded with
// their count (a distribution may draw again and again until a draw fits its range: never a constant).
class TByteDraws : public TDraws
{
public:
    TByteDraws(const uint8_t *data, std::size_t size)
        : FData(data), FSize(size), FAfter(static_cast<std::mt19937::result_type>(size))
    {
    }
    result_type operator()() override;
    bool UsedUp() const { return FNext >= FSize; }

private:
    const uint8_t *FData;
    std::size_t FSize;
    std::size_t FNext = 0;
    std::mt19937 FAfter;
};

// A random editing run driven only by what a person does: key presses (typing in several scripts with
// combining marks, Enter, Backspace, Delete, caret and selection keys, undo and redo), mouse clicks, Shift+clicks,
// double clicks and drags on the shown editor, and copy, cut and paste through the real clipboard (plain text
// and RTF). After every step the document, read back as plain text, is compared with a plain-text model of what
// the keys do (TPlainTextModel), and the caret and the selection must stand between character clusters, the
// caret at the selection's moving end. A run is deterministic for its seed; a failure names the step and lists
// the steps so far.
class TInputRun
{
public:
    TInputRun();
    ~TInputRun();
    TInputRun(const TInputRun &) = delete;
    TInputRun &operator=(const TInputRun &) = delete;

    // Draws and runs one step; false once the run has failed.
    bool Step(TDraws &random);
    std::string Report() const;

    // A run of length steps from seed: the report ("" when everything held).
    static std::string Run(uint32_t seed, int length);

private:
    void Type(const QString &text);
    // Undo may give back the text with the selection deleted and nothing put in its place yet.
    void RecordSelectionDeleted();
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PutOnClipboard(const QString &text, const QByteArray &rtf);
    QPoint RandomPoint(TDraws &random) const;

    // The document as plain text and the editor's caret and selection as indices into it.
    struct TSeen
    {
        TPlainDocument Plain;
        int Caret = -1;
        int SelAnchor = -1;
        int SelEnd = -1;
        bool HasSelection = false;
    };
    TSeen Look();
    // Fails when the document is not the model's text, or (expectedCaret >= 0) the caret is elsewhere.
    void ExpectText(const TSeen &seen, int expectedCaret);
    // Fails when the caret or a selection end parts a character cluster, or the caret is not the selection's
    // moving end; then the model takes the editor's caret and selection.
    void CheckPlaces(const TSeen &seen);
    void Fail(const std::string &what);

    dv::TDVStyle FStyle;
    std::unique_ptr<dv::TDocViewEdit> FEditor;
    TPlainTextModel FModel;
    // The model as the current step found it.
    TPlainTextModel FBefore;
    std::string FBeforeItems;
    // Every text the document has had, for the undo checks.
    std::vector<QString> FHistory;
    // What the clipboard holds, read as plain text ("" while it is empty).
    QString FClipboard;
    std::vector<std::string> FSteps;
    std::string FFailure;
    int FSavedPPI = 0;
};

} // namespace dv_run
