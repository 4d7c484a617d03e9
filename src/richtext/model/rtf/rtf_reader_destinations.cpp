#include "richtext/model/rtf/rtf_keywords.h"
#include "richtext/model/rtf/rtf_reader.h"

#include "base/code_page.h"

namespace dv {

namespace {

// U+FFFD and the SUB character 0x1A are the marks converters leave for bytes they cannot map, so
// either one counts as a failure, as does an empty result.
bool IsConverted(const QString &text)
{
    return !text.isEmpty() && !text.contains(QChar::ReplacementCharacter) && !text.contains(QChar(0x1A));
}

} // namespace

// Converts the whole text first and goes piece by piece only when that fails, so one bad byte does
// not spoil its neighbours. With the bytes A4 40 95 in Big5, A4 40 gives one character as a pair
// and the lone 95 falls back to the bullet.
QString TDVRTFReader::LevelTextToWide(const QByteArray &bytes, uint32_t codePage)
{
    const QString whole = ConvertAnsiToWide(bytes, codePage);
    if (IsConverted(whole))
        return whole;
    QString result;
    for (qsizetype i = 0; i < bytes.size();) {
        if (i + 1 < bytes.size()) {
            const QString pair = ConvertAnsiToWide(bytes.mid(i, 2), codePage);
            // Exactly one UTF-16 unit means that the two bytes formed a double-byte character. Two
            // single-byte letters give two units, so they are left to the single-byte step below.
            if (pair.size() == 1 && IsConverted(pair)) {
                result += pair;
                i += 2;
                continue;
            }
        }
        const QString single = ConvertAnsiToWide(bytes.mid(i, 1), codePage);
        result += IsConverted(single) ? single : bv::AnsiToWide(bytes.mid(i, 1));
        ++i;
    }
    return result;
}

// Gives nullptr while the list table is empty or its newest list has no level yet, so callers must
// test the result before use.
TDVRTFListLevel97 *TDVRTFReader::LastListLevel() const
{
    if (FLists.IsEmpty() || FLists.Last()->Levels.IsEmpty())
        return nullptr;
    return FLists.Last()->Levels.Last();
}

// Finds the numbering record to fill: the one of the open pn group, which may be nullptr, or a
// default level of the section. FSectionLevel counts from 1, so level 1 is item 0, and a level out
// of range gives nullptr.
TDVRTFMarkerProperties *TDVRTFReader::NumberingTarget(bool sectionLevel)
{
    if (!sectionLevel)
        return FMarkerProps.get();
    if (FSectionLevel < 1 || FSectionLevel > TDVRTFSectionProperties::rtf_DefaultLevelCount)
        return nullptr;
    return FState->SectProps.GetDefaultLevels()->Items(FSectionLevel - 1);
}

uint8_t TDVRTFReader::HandleChar(uint8_t ch)
{
    const auto text = static_cast<char>(ch);
    switch (FState->Destination) {
    case rtf_ds_Main:
        return AddMainChar(ch);
    case rtf_ds_FontTable:
        // The semicolon ends the name and is not part of it. After a damaged font number the last
        // entry belongs to an earlier font, so appending here would corrupt that font's name.
        if (ch != ';' && !FFonts.IsEmpty() && FDamagedFontDepth < 0)
            FFonts.Last()->Name.append(text);
        break;
    case rtf_ds_ColorTable:
        // A semicolon closes one colour and opens the next: the new entry starts as the default
        // colour, and the component keywords that follow change it in ApplyColorTableProperty.
        if (ch == ';')
            FColors.Add(TDVRTFColorList::rtf_DefaultColor);
        break;
    case rtf_ds_StyleEntry:
        if (ch != ';' && !FStyles.IsEmpty())
            FStyles.Last()->Name.append(text);
        break;
    case rtf_ds_PnTextAfter:
    case rtf_ds_PnTextBefore:
        // The destination only tells text after from text before; whether it belongs to a section
        // level or to the pn group has to come from FPnTextOfSection.
        if (TDVRTFMarkerProperties *target = NumberingTarget(FPnTextOfSection))
            (FState->Destination == rtf_ds_PnTextAfter ? target->TextAfter : target->TextBefore).append(text);
        break;
    case rtf_ds_ListName:
        if (!FLists.IsEmpty())
            FLists.Last()->Name.append(text);
        break;
    case rtf_ds_LevelText:
        if (TDVRTFListLevel97 *level = LastListLevel()) {
            level->Text.append(text);
            // TextW stays empty until the level's first wide character. From then on each byte
            // must go into both forms, or the wide text would miss it.
            if (!level->TextW.isEmpty())
                level->TextW.append(LevelTextToWide(QByteArray(1, text), CurrentCodePage));
        }
        break;
    case rtf_ds_LevelNumbers:
        if (TDVRTFListLevel97 *level = LastListLevel())
            level->Numbers.append(text);
        break;
    case rtf_ds_FieldInst:
        FState->FieldCode.append(text);
        break;
    case rtf_ds_ShapePropName:
        FShapePropName.append(text);
        break;
    case rtf_ds_Picture:
    case rtf_ds_ObjData:
        return CollectData(ch);
    default: // skipped groups, tables between their entries
        break;
    }
    return rtf_ec_OK;
}

void TDVRTFReader::AddLevelTextWideChar(char16_t ch)
{
    if (TDVRTFListLevel97 *level = LastListLevel()) {
        // The first wide character starts TextW with the bytes gathered so far. This must come
        // before Text is extended below, or the character would appear twice in TextW.
        if (level->TextW.isEmpty())
            level->TextW = LevelTextToWide(level->Text, CurrentCodePage);
        level->TextW.append(QChar(ch));
        level->Text.append(ConvertWideToAnsi(QString(QChar(ch))));
    }
}

uint8_t TDVRTFReader::HandleCharacterKeyword(char16_t wide, uint8_t code)
{
    if (FState->Destination == rtf_ds_Main && OnNewUnicodeText)
        return AddMainWideChar(wide);
    // A list level's text is read in its marker font's code page, which need not have the character at the
    // keyword's 8-bit code (or any 8-bit form of it).
    if (FState->Destination == rtf_ds_LevelText) {
        AddLevelTextWideChar(wide);
        return rtf_ec_OK;
    }
    // Other destinations, and main text without a Unicode event, get the 8-bit code as if it had
    // been read from the input.
    return HandleChar(code);
}

uint8_t TDVRTFReader::HandleUnicodeKeyword(int32_t value)
{
    const auto ch = static_cast<char16_t>(value & 0xFFFF);
    const uint8_t destination = FState->Destination;
    if (destination == rtf_ds_Main) {
        // Without a Unicode text event the fallback characters that follow are read instead.
        if (!OnNewUnicodeText)
            return rtf_ec_OK;
        // The character itself is kept, so the UCValue fallback characters written after it must
        // be skipped or the text would show both.
        FSkipCount = FState->UCValue;
        return AddMainWideChar(ch);
    }
    if (destination == rtf_ds_LevelText) {
        FSkipCount = FState->UCValue;
        AddLevelTextWideChar(ch);
        return rtf_ec_OK;
    }
    if (FState->UCValue <= 0)
        return rtf_ec_OK;
    FSkipCount = FState->UCValue;
    if ((destination == rtf_ds_PnTextAfter || destination == rtf_ds_PnTextBefore) && ch >= 0xF000 && ch <= 0xF0FF) {
        // Symbol-font characters are stored in the private range; the numbering text keeps their byte.
        const TDVRTFMarkerProperties *target = NumberingTarget(FPnTextOfSection);
        // The font is looked up at this moment, so it counts only if the numbering font was set
        // before this text. For Symbol, 0xF0B7 is stored as byte 0xB7; with another font the
        // character goes through the code page conversion below.
        if (target && target->FontIndex >= 0 && target->FontIndex < FFonts.Count() &&
            FFonts.GetFont(target->FontIndex)->Name.compare("Symbol", Qt::CaseInsensitive) == 0)
            return HandleChar(static_cast<uint8_t>(ch & 0xFF));
    }
    // One character can become two bytes in a double-byte code page, so each is handed on in order
    // and the first error ends the loop.
    for (const char byte : ConvertWideToAnsi(QString(QChar(ch)))) {
        const uint8_t result = HandleChar(static_cast<uint8_t>(byte));
        if (result != rtf_ec_OK)
            return result;
    }
    return rtf_ec_OK;
}

void TDVRTFReader::ApplyColorTableProperty(int32_t code, int32_t value)
{
    if (code < rtf_ipRed || code > rtf_ipBlue || FColors.IsEmpty())
        return;
    const int last = FColors.Count() - 1;
    uint32_t color = static_cast<uint32_t>(FColors.Get(last));
    // The default colour marks an entry that has no component yet. It is cleared to 0 at the first
    // one, since its bits would otherwise mix into the result; an entry with explicit zero
    // components thus becomes black and differs from an untouched one.
    if (color == static_cast<uint32_t>(TDVRTFColorList::rtf_DefaultColor))
        color = 0;
    // Each component has its own byte, the first code in the lowest: 255 for red gives 0x0000FF,
    // and 128 for the next code makes it 0x0080FF. The value must lie in 0 to 255, or it would
    // reach into the neighbouring byte.
    color |= static_cast<uint32_t>(value) << (8 * (code - rtf_ipRed));
    FColors.Put(last, static_cast<bv::TColor>(color));
}

uint8_t TDVRTFReader::ApplyStyleEntryProperty(int32_t code, int32_t value)
{
    // A style number names the entry itself and so goes through ChangeDestination; the codes after
    // this switch only alter the entry that is already last.
    switch (code) {
    case rtf_ipStyle:
        return ChangeDestination(rtf_dc_ParaStyle, value);
    case rtf_ipCharStyle:
        return ChangeDestination(rtf_dc_CharStyle, value);
    case rtf_ipSectionStyle:
        return ChangeDestination(rtf_dc_SectionStyle, value);
    default:
        break;
    }
    if (FStyles.IsEmpty())
        return rtf_ec_OK;
    TDVRTFStyleSheetEntry *entry = FStyles.Last();
    // The number is looked up at once, so the search covers only the styles read up to this point.
    if (code == rtf_ipStyleBasedOn)
        entry->BasedOn = FStyles.GetEntry(value);
    else if (code == rtf_ipStyleNext)
        entry->Next = FStyles.GetEntry(value);
    else if (code == rtf_ipStyleAdditive)
        entry->Additive = true;
    else if (code == rtf_ipStyleHidden)
        entry->Hidden = true;
    return rtf_ec_OK;
}

void TDVRTFReader::ApplyNumberingProperty(int32_t code, int32_t value)
{
    TDVRTFMarkerProperties *target = NumberingTarget(FState->Destination == rtf_ds_PnSectionLevel);
    if (!target)
        return;
    bv::TColor color = 0;
    switch (code) {
    case rtf_ipPnLevel:
        // The section's defaults for this level overwrite the target's settings, so formatting
        // keywords must come after the level keyword to last. Level itself is set afterwards from
        // the value.
        if (FState->SectProps.HasDefaultLevels() && value >= 1 &&
            value <= TDVRTFSectionProperties::rtf_DefaultLevelCount)
            target->AssignKeepingLevel(*FState->SectProps.GetDefaultLevels()->Items(value - 1));
        target->Level = value;
        break;
    case rtf_ipPnHanging:
        target->Hanging = true;
        break;
    case rtf_ipPnListType:
        target->ListType = static_cast<uint8_t>(value);
        break;
    case rtf_ipPnBold:
    case rtf_ipPnItalic:
    case rtf_ipPnUnderline:
    case rtf_ipPnStrikeOut: {
        const uint8_t bit = FontStyleBitOf(code - rtf_ipPnBold);
        SetFontStyleBit(target->FontStyle, bit, value != 0);
        // FixedSet records that the file gave this attribute, even when it switched it off, so
        // "not bold" stays distinct from "not stated".
        target->FixedSet |= MarkerFixedBitOf(bit);
        break;
    }
    case rtf_ipPnColor:
        // An index that yields no colour leaves both the colour and its FixedSet mark as they
        // were.
        if (ColorAt(value, color)) {
            target->Color = color;
            target->FixedSet |= rtf_mf_Color;
        }
        break;
    case rtf_ipPnFont:
        target->FontIndex = FFonts.GetFontIndex(value, FState->DefFontNumber);
        target->FixedSet |= rtf_mf_Font;
        break;
    case rtf_ipPnFontSize:
        target->Size = HalfPointsToPoints(value);
        target->FixedSet |= rtf_mf_Size;
        break;
    case rtf_ipPnIndent:
        target->Indent = value;
        break;
    case rtf_ipPnSpace:
        target->Space = value;
        break;
    case rtf_ipPnAlignment:
        target->Alignment = static_cast<uint8_t>(value);
        break;
    case rtf_ipPnStart:
        target->Start = value;
        break;
    default:
        break;
    }
}

void TDVRTFReader::ApplyListProperty(int32_t code, int32_t value)
{
    if (FLists.IsEmpty())
        return;
    if (code == rtf_ipListId)
        FLists.SetNumber(FLists.Count() - 1, value);
    else if (code == rtf_ipListSimple)
        FLists.Last()->Simple = value != 0;
}

void TDVRTFReader::ApplyListLevelProperty(int32_t code, int32_t value)
{
    // The codes for bold, size, colour and indents are the ones body text uses; inside a level
    // they describe the level and leave the group's own formatting alone.
    TDVRTFListLevel97 *level = LastListLevel();
    if (!level)
        return;
    bv::TColor color = 0;
    switch (code) {
    case rtf_ipBold:
    case rtf_ipItalic:
    case rtf_ipUnderline:
    case rtf_ipStrikeOut: {
        const uint8_t bit = FontStyleBitOf(code - rtf_ipBold);
        SetFontStyleBit(level->FontStyle, bit, value != 0);
        level->FixedSet |= MarkerFixedBitOf(bit);
        break;
    }
    case rtf_ipFontSize:
        level->Size = HalfPointsToPoints(value);
        level->SizeGiven = true;
        level->FixedSet |= rtf_mf_Size;
        break;
    case rtf_ipColor:
        if (ColorAt(value, color)) {
            level->Color = color;
            level->FixedSet |= rtf_mf_Color;
        }
        break;
    case rtf_ipLeftIndent:
        level->LeftIndent = value;
        break;
    case rtf_ipFirstIndent:
        level->FirstIndent = value;
        break;
    case rtf_ipFont:
        level->FontIndex = FFonts.GetFontIndex(value, FState->DefFontNumber);
        break;
    case rtf_ipTabPosition:
        level->TabPos = value;
        break;
    case rtf_ipLevelStartAt:
        level->Start = value;
        break;
    case rtf_ipLevelNfc: {
        // The index is RTF's number format and the content is ListType: 0 gives 1, 1 gives 5 and 4
        // gives 2. RTF's bullet format 23 gives 6, and other values fall back to 1, the type of
        // plain decimal numbers.
        static constexpr uint8_t Types[5] = {1, 5, 4, 3, 2};
        level->ListType = value >= 0 && value <= 4 ? Types[value] : (value == 23 ? 6 : 1);
        break;
    }
    case rtf_ipLevelJc:
        // RTF uses 1 for centred and 2 for right, while Alignment has them the other way round, so
        // the two are swapped; other values keep the present alignment.
        if (value == 0)
            level->Alignment = 0;
        else if (value == 1)
            level->Alignment = 2;
        else if (value == 2)
            level->Alignment = 1;
        break;
    case rtf_ipLevelOld:
        level->OldStyle = value != 0;
        break;
    case rtf_ipLevelLegal:
        level->Legal = value != 0;
        break;
    case rtf_ipLevelNoRestart:
        level->NoRestart = value != 0;
        break;
    case rtf_ipLevelIndent:
        level->Indent = value;
        break;
    case rtf_ipLevelSpace:
        level->Space = value;
        break;
    case rtf_ipLevelFollow:
        level->Follow = static_cast<uint8_t>(value);
        break;
    default:
        break;
    }
}

void TDVRTFReader::ApplyOverrideProperty(int32_t code, int32_t value)
{
    if (FOverrides.IsEmpty())
        return;
    TDVRTFListOverride97 *override = FOverrides.Last();
    // The group decides what a code refers to: directly in an override it sets the override's own
    // data, and otherwise it goes to the last override level.
    if (FState->Destination == rtf_ds_ListOverride) {
        // The list id is turned into an index here, so the list table has to be read before the
        // overrides that refer to it.
        if (code == rtf_ipListId)
            override->ListIndex = FLists.FindListIndex(value);
        else if (code == rtf_ipListOverrideCount)
            override->OverrideCount = value;
        else if (code == rtf_ipListOverride)
            FOverrides.SetNumber(FOverrides.Count() - 1, value);
        return;
    }
    if (override->Levels.IsEmpty())
        return;
    TDVRTFListOverrideLevel97 *level = override->Levels.Last();
    // The start number and the flag that puts it to use come from separate keywords and are stored
    // apart, so their order does not matter.
    if (code == rtf_ipLevelStartAt)
        level->Start = value;
    else if (code == rtf_ipListOverrideStartAt)
        level->UseStart = true;
}

} // namespace dv
