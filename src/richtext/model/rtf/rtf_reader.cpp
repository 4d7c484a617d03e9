#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/draw/device_resolution.h"

#include "richtext/model/rtf/rtf_hex_digit.h"
#include "richtext/model/rtf/rtf_keywords.h"

#include <QIODevice>

#include <algorithm>
#include <stdexcept>

namespace dv {

namespace {

constexpr int BufferSize = 4096;
// Streams up to this size are read without progress events.
constexpr int64_t ProgressThreshold = 20480;
// No keyword is longer; the letters of a longer word are read but not kept.
constexpr int MaxKeywordLength = 32;

bool IsLetter(uint8_t ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDigit(uint8_t ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

TDVRTFReader::TDVRTFReader() : FState(std::make_unique<TDVRTFReaderState>()) {}

TDVRTFReader::~TDVRTFReader() = default;

void TDVRTFReader::Reset()
{
    RTFKeywordTable();
    FStyles.Clear();
    FFonts.Clear();
    FColors.Clear();
    FLists.Clear();
    FOverrides.Clear();
    FStack.Clear();
    FState->Reset();
    FPendingText.clear();
    FPendingTextW.clear();
    FDocumentProperties.Reset();
    FPosition = rtf_ts_NewPara;
    FBreakSinceCellEnd = false;
    FPutBack = false;
    FMarkerProps.reset();
    FListText.reset();
    FListTextSpoiled = false;
    FSectionLevel = 0;
    FPnTextOfSection = false;
    CurrentCodePage = DefCodePage;
    FFootnoteCount = 0;
    FFieldShowsNothing = false;
    FPageBreaks = 0;
    FSkipCount = 0;
    FSkippedParts = 0;
    FDamagedFontDepth = -1;
    FDepth = 0;
    FTableLevels = 0;
    FRowDefined = false;
    FForceFlush = false;
    FBinaryCount = 0;
    FSkipDestIfUnknown = false;
    FHexValue = 0;
    FHexSecondDigit = false;
    FPicture.reset();
    FObject.reset();
    FDataByte = 0;
    FDataLowDigit = false;
    FShpPictInserted = false;
    FObjectInserted = false;
    FShapePropName.clear();
    if (PixelsPerInch == 0)
        PixelsPerInch = GetScreenPixelsPerInch();
}

uint8_t TDVRTFReader::ReadFromStream(QIODevice &stream)
{
    FStream = &stream;
    FStreamSize = stream.size();
    FStreamPos = stream.pos();
    FStreamFailed = false;
    Reset();
    FBuffer.resize(BufferSize);
    FBufferLength = 0;
    FBufferIndex = 0;
    FProgress = FStreamSize > ProgressThreshold && OnProgress;
    uint8_t result = rtf_ec_OK;
    try {
        if (FProgress)
            OnProgress(this, rtf_ps_Starting, 0);
        result = ParseLoop();
    } catch (...) {
        result = rtf_ec_Exception;
    }
    FBuffer = QByteArray();
    try {
        if (FProgress)
            OnProgress(this, rtf_ps_Ending, 0);
    } catch (...) {
        if (result == rtf_ec_OK)
            result = rtf_ec_Exception;
    }
    FStream = nullptr;
    return result;
}

bool TDVRTFReader::StartsAsRTF(QIODevice &stream)
{
    constexpr qint64 Look = 1024; // blanks and line breaks that a start may follow
    const QByteArray start = stream.peek(Look);
    qsizetype i = 0;
    while (i < start.size() && (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n'))
        ++i;
    return start.mid(i, 5) == "{\\rtf";
}

bool TDVRTFReader::AtEnd()
{
    if (FPutBack || FBufferIndex < FBufferLength)
        return false;
    if (FStreamFailed || FStreamPos >= FStreamSize)
        return true;
    Refill();
    return FBufferIndex >= FBufferLength;
}

void TDVRTFReader::Refill()
{
    if (FProgress)
        OnProgress(this, rtf_ps_Running, static_cast<uint8_t>((FStreamPos * 100 + FStreamSize / 2) / FStreamSize));
    const int64_t wanted = std::min<int64_t>(BufferSize, FStreamSize - FStreamPos);
    const int64_t got = FStream->read(FBuffer.data(), wanted);
    // A device that delivers less than it announced ends the input where it stopped.
    if (got <= 0) {
        FStreamFailed = true;
        FBufferLength = 0;
    } else {
        FBufferLength = static_cast<int>(got);
        FStreamPos += got;
    }
    FBufferIndex = 0;
}

uint8_t TDVRTFReader::GetByte()
{
    if (FPutBack) {
        FPutBack = false;
        return FLastByte;
    }
    if (AtEnd())
        throw std::logic_error("RTF input read past its end");
    FLastByte = static_cast<uint8_t>(FBuffer[FBufferIndex++]);
    return FLastByte;
}

uint8_t TDVRTFReader::ParseLoop()
{
    for (;;) {
        if (AtEnd())
            return EndStep();
        const uint8_t ch = GetByte();
        if (FDepth < 0)
            return rtf_ec_StackUnderflow;
        uint8_t result = rtf_ec_OK;
        if (FState->InputState == rtf_is_Binary) {
            // \bin data is picture or object data; anywhere else it is skipped whole, never read as text.
            const uint8_t destination = FState->Destination;
            if (destination == rtf_ds_Picture || destination == rtf_ds_ObjData)
                result = HandleChar(ch);
            if (--FBinaryCount < 1)
                FState->InputState = rtf_is_Normal;
        } else if (ch == '\r' || ch == '\n') {
            continue;
        } else if (ch == '\\') {
            result = ParseKeyword();
            // Input that ends right after a backslash is cut short like input that ends inside its groups:
            // the text read so far is kept.
            if (result == rtf_ec_EndOfFile) {
                const uint8_t stopped = StopWithOpenGroups();
                return stopped == rtf_ec_OK ? result : stopped;
            }
        } else if (ch == '{') {
            FSkipCount = 0;
            result = OpenGroup();
        } else if (ch == '}') {
            FSkipCount = 0;
            result = CloseGroup();
            if (result == rtf_ec_OK && FDepth == 0)
                return EndStep();
        } else if (FState->InputState == rtf_is_Normal) {
            if (FSkipCount > 0)
                --FSkipCount;
            else
                result = HandleChar(ch);
        } else if (FState->InputState == rtf_is_Hex) {
            result = ReadHexDigit(ch);
        } else {
            return rtf_ec_Assertion;
        }
        if (result != rtf_ec_OK)
            return result;
    }
}

uint8_t TDVRTFReader::ReadHexDigit(uint8_t ch)
{
    uint8_t digit = 0;
    if (!RTFHexDigitValue(ch, digit)) {
        // A damaged escape gives no character; the byte that broke it is read again as ordinary input.
        ++FSkippedParts;
        FState->InputState = rtf_is_Normal;
        FHexSecondDigit = false;
        FPutBack = true;
        return rtf_ec_OK;
    }
    FHexValue = static_cast<uint8_t>(FHexValue << 4 | digit);
    if (!FHexSecondDigit) {
        FHexSecondDigit = true;
        return rtf_ec_OK;
    }
    FState->InputState = rtf_is_Normal;
    FHexSecondDigit = false;
    if (FSkipCount > 0) {
        --FSkipCount;
        return rtf_ec_OK;
    }
    return HandleChar(FHexValue);
}

uint8_t TDVRTFReader::ParseKeyword()
{
    if (AtEnd())
        return rtf_ec_EndOfFile;
    uint8_t ch = GetByte();
    if (!IsLetter(ch))
        return Dispatch(QByteArrayView(reinterpret_cast<const char *>(&ch), 1), 0, false);

    QByteArray word(1, static_cast<char>(ch));
    bool ended = false; // a byte that is not part of the word was read
    while (!AtEnd()) {
        ch = GetByte();
        if (!IsLetter(ch)) {
            ended = true;
            break;
        }
        if (word.size() <= MaxKeywordLength) // one letter more than any keyword has matches none
            word.append(static_cast<char>(ch));
    }
    const auto next = [&] {
        ended = !AtEnd();
        if (ended)
            ch = GetByte();
    };
    bool negative = false;
    if (ended && ch == '-') {
        negative = true;
        next();
    }
    bool hasParameter = false;
    bool overflow = false; // the parameter does not fit 32 bits
    int64_t value = 0;
    while (ended && IsDigit(ch)) {
        hasParameter = true;
        if (!overflow) {
            value = value * 10 + (ch - '0');
            overflow = value > (negative ? int64_t{2147483648} : int64_t{2147483647});
        }
        next();
    }
    if (ended && ch != ' ')
        FPutBack = true;
    if (FSkipCount > 0) {
        --FSkipCount;
        return rtf_ec_OK;
    }
    if (overflow)
        return SkipOverflowingKeyword(word);
    return Dispatch(word, static_cast<int32_t>(negative ? -value : value), hasParameter);
}

uint8_t TDVRTFReader::SkipOverflowingKeyword(QByteArrayView keyword)
{
    // A number no 32-bit value holds is damage, not a setting: the keyword is dropped and the read goes on.
    // A font entry whose number is damaged is dropped with its name and settings.
    if (FState->Destination == rtf_ds_Skip)
        return rtf_ec_OK;
    ++FSkippedParts;
    if (FState->Destination == rtf_ds_FontTable && keyword == "f")
        FDamagedFontDepth = FDepth;
    // A damaged character of the main text adds nothing, and its fallback characters go with it.
    if (FState->Destination == rtf_ds_Main && keyword == "u")
        return HandleUnicodeKeyword(0);
    return rtf_ec_OK;
}

int64_t TDVRTFReader::BytesLeft() const
{
    return (FPutBack ? 1 : 0) + (FBufferLength - FBufferIndex) + (FStreamFailed ? 0 : FStreamSize - FStreamPos);
}

uint8_t TDVRTFReader::OpenGroup()
{
    if (FDepth >= std::min(MaxGroupDepth, rtf_MaxGroupDepth))
        return StopOverflowing();
    try {
        auto saved = std::make_unique<TDVRTFReaderState>();
        saved->Assign(*FState);
        FStack.Add(std::move(saved));
    } catch (const std::bad_alloc &) {
        return StopOverflowing();
    }
    FState->InputState = rtf_is_Normal;
    ++FDepth;
    if (FState->Destination == rtf_ds_StyleSheet) {
        FStyles.AddEntry(0);
        FState->Destination = rtf_ds_StyleEntry;
    }
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::CloseGroup()
{
    if (FStack.IsEmpty())
        return rtf_ec_StackUnderflow;
    if (FStack.Count() == 1) {
        FDocumentProperties = FState->DocProps;
        UpdateMarker();
        if (OnEndParsing)
            OnEndParsing(this);
    }
    const TDVRTFReaderState &saved = *FStack.Last();
    const uint8_t destination = FState->Destination;
    // A style-sheet entry is complete when its group closes; it is found by its number from now on.
    if (destination == rtf_ds_Main) {
        const uint8_t result = DeliverPending(false);
        if (result != rtf_ec_OK)
            return result;
        // Numbering given inside a group that ends before its paragraph does: the number of the paragraph
        // is settled while the numbering is still in force.
        if (FState->ParaProps.HasMarkerProps() && !saved.ParaProps.HasMarkerProps())
            UpdateMarker();
    }
    if (destination != saved.Destination) {
        const uint8_t result = EndDestination(destination);
        if (result != rtf_ec_OK)
            return result;
    }
    const uint8_t hfType = FState->HFType;
    if ((hfType == rtf_hf_Header || hfType == rtf_hf_Footer) && hfType != saved.HFType && OnHeaderFooter) {
        // Tables of the header or footer end with its group; the text after it goes on at its own level.
        const int32_t outsideLevel = TableLevelOf(saved.ParaProps);
        while (FTableLevels > outsideLevel) {
            FireTable(rtf_te_End);
            --FTableLevels;
        }
        bool supported = false;
        OnHeaderFooter(this, static_cast<TDVRTFHeaderFooterType>(hfType), false, supported);
    }
    FState->Assign(saved);
    if (destination == rtf_ds_Pn && FState->Destination != rtf_ds_Pn && FMarkerProps) {
        FState->ParaProps.GetMarkerProps()->Assign(*FMarkerProps);
        FMarkerProps.reset();
    }
    FStack.Delete(FStack.Count() - 1);
    if (FDamagedFontDepth == FDepth)
        FDamagedFontDepth = -1;
    --FDepth;
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::EndStep()
{
    // Text of groups left open (common at the end of files of some writers) is kept as read.
    if (FDepth > 0) {
        FDocumentProperties = FState->DocProps;
        const uint8_t result = StopWithOpenGroups();
        return result == rtf_ec_OK ? uint8_t{rtf_ec_UnmatchedBrace} : result;
    }
    CloseOpenTables();
    if (!FColors.IsEmpty())
        FColors.Delete(FColors.Count() - 1);
    if (FDepth < 0)
        return rtf_ec_StackUnderflow;
    if (!FPendingText.isEmpty() || !FPendingTextW.isEmpty())
        return DeliverPending(true);
    // A \line at the very end leaves an empty last line, as other readers show it; the last \par only ends
    // the last paragraph.
    if (FPosition == rtf_ts_NewLine) {
        uint8_t breakValue = rtf_ts_NewLine;
        return Deliver(breakValue, true);
    }
    return rtf_ec_OK;
}

void TDVRTFReader::CloseOpenTables()
{
    UpdateMarker();
    while (FTableLevels > 0) {
        FireTable(rtf_te_End);
        --FTableLevels;
    }
}

uint8_t TDVRTFReader::StopWithOpenGroups()
{
    const uint8_t result = FState->Destination == rtf_ds_Main ? DeliverPending(false) : uint8_t{rtf_ec_OK};
    CloseOpenTables();
    if (!FColors.IsEmpty())
        FColors.Delete(FColors.Count() - 1);
    return result;
}

uint8_t TDVRTFReader::StopOverflowing()
{
    const uint8_t result = StopWithOpenGroups();
    return result == rtf_ec_OK ? uint8_t{rtf_ec_StackOverflow} : result;
}

} // namespace dv
