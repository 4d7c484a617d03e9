/*
 * Carries out RTF control words: a keyword is looked up in the keyword table and becomes a
 * character, a new destination for the current group, a property or a change of the input state.
 * The group's state, FState, ties the steps together: ChangeDestination sets its Destination,
 * ApplyProperty picks a handler by it, and the handler writes into the character, paragraph,
 * section, document or row properties held there. Fonts, colours, styles and lists are gathered in
 * tables of the reader, and later keywords refer to them by number or index. When a group closes,
 * EndDestination finishes what its destination collected. Text already read has to be delivered
 * before a change of character format, a field or a header, or it would go out under the new
 * state.
 */
#include "base/code_page.h"
#include "richtext/model/rtf/rtf_keywords.h"
#include "richtext/model/rtf/rtf_reader.h"

#include <algorithm>

namespace dv {

namespace {

// Colours of highlight 1..16.
constexpr bv::TColor HighlightColors[16] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF,
                                            0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000, 0x800080,
                                            0x000080, 0x008080, 0x808080, 0xC0C0C0};

// A width unit keyword: 2 gives fiftieths of a percent (stored negative), 3 twips, others no width.
void ApplyWidthUnit(bool &inPercent, int32_t &width, int32_t unit)
{
    // The width and its unit may come in either order. With the width first, 5000 (100 percent)
    // becomes -5000 here; with the unit first, the zero width stays zero and the width keyword
    // negates its value itself because inPercent is set.
    if (unit == 2) {
        inPercent = true;
        width = -width;
    } else if (unit != 3) {
        width = 0;
    }
}

// Cuts a level text to its first character plus as many characters as that character's code.
void CutToCountedLength(QString &text)
{
    if (text.isEmpty())
        return;
    // With a first character of code 2 and four characters in total, three are kept: the count and
    // the two it covers. A text shorter than its count says is left as it is.
    const auto count = static_cast<qsizetype>(text.at(0).unicode());
    if (text.size() > count + 1)
        text.truncate(count + 1);
}

// The same cut for bytes. The cast to uint8_t matters where char is signed: a count byte of 0x80
// or more would otherwise turn negative.
void CutToCountedLength(QByteArray &text)
{
    if (text.isEmpty())
        return;
    const auto count = static_cast<qsizetype>(static_cast<uint8_t>(text.at(0)));
    if (text.size() > count + 1)
        text.truncate(count + 1);
}

// The codes ApplyCharProperty handles (hidden text is set apart: it ends the run before it).
bool IsCharacterFormatCode(int32_t code)
{
    // The first part takes a whole range of codes, so the order of the constants counts. A
    // character code placed after rtf_ipHighlight has to be named here, or ApplyMainProperty hands
    // it on to the paragraph properties and a list number ignores it.
    return code <= rtf_ipHighlight || code == rtf_ipPlain || code == rtf_ipFont || code == rtf_ipDefFont ||
           code == rtf_ipRaise || code == rtf_ipLower;
}

// Sides of the padding and spacing keywords, in their order left, right, top, bottom.
constexpr int SideOfKeyword[4] = {0, 2, 1, 3};

} // namespace

// Carries out one keyword. The table entry's Kind decides what its Code means: a character, a
// destination, a property or a control. A result other than rtf_ec_OK comes from delivering text,
// from a handler or from a table entry that no case knows; an unknown keyword is no error.
uint8_t TDVRTFReader::Dispatch(QByteArrayView keyword, int32_t parameter, bool hasParameter)
{
    const int index = FindRTFKeyword(keyword);
    if (index < 0) {
        // The flag is raised by the last branch of the control case below and concerns just the
        // keyword that follows it: if that one is unknown, the group is skipped, and if it is
        // known, the flag is dropped. An unknown keyword without the flag is ignored and the
        // group's text is still read.
        if (FSkipDestIfUnknown)
            FState->Destination = rtf_ds_Skip;
        FSkipDestIfUnknown = false;
        return rtf_ec_OK;
    }
    FSkipDestIfUnknown = false;
    const TDVRTFsymbol &symbol = RTFKeywordTable()[static_cast<size_t>(index)];
    switch (symbol.Kind) {
    case rtf_kwd_Char:
        // \bullet and \~ name characters of Windows-1252, whatever the marker font's code page; in main text
        // they stay bytes of the run around them.
        if (FState->Destination == rtf_ds_LevelText && symbol.Code >= 0x80) {
            AddLevelTextWideChar(bv::AnsiToWide(QByteArray(1, static_cast<char>(symbol.Code))).at(0).unicode());
            return rtf_ec_OK;
        }
        return HandleChar(static_cast<uint8_t>(symbol.Code));
    case rtf_kwd_WideChar:
        // In these entries DefValue holds the UTF-16 character itself and Code a byte that goes
        // with it; a parameter in the file is not looked at.
        return HandleCharacterKeyword(static_cast<char16_t>(symbol.DefValue), static_cast<uint8_t>(symbol.Code));
    case rtf_kwd_Dest:
        return ChangeDestination(symbol.Code, parameter);
    case rtf_kwd_Prop: {
        // ForceDefault makes the table's value win even over a number written in the file.
        const int32_t value = symbol.ForceDefault || !hasParameter ? symbol.DefValue : parameter;
        // Text still pending was read under the old character format, so it has to go out before
        // the format changes. Paragraph keywords do not split a run and need no delivery here.
        if (FState->Destination == rtf_ds_Main && symbol.Scope == rtf_sc_Char) {
            const uint8_t result = DeliverPending(true);
            if (result != rtf_ec_OK)
                return result;
        }
        return ApplyProperty(symbol.Code, value);
    }
    case rtf_kwd_Control: {
        const int32_t value = hasParameter ? parameter : symbol.DefValue;
        // Binary data is honoured in a skipped group too, which is why this test comes before the
        // one for rtf_ds_Skip: raw bytes may contain braces and backslashes, and reading them as
        // RTF would upset the group nesting.
        if (symbol.Code == rtf_ctl_Bin) {
            if (value > BytesLeft()) {
                // A run longer than the input would swallow the rest of the file: the bytes are read as RTF.
                ++FSkippedParts;
            } else if (value > 0) {
                // The next value bytes are taken raw, and CollectData stores them without decoding
                // hexadecimal digits. A count of zero or less changes nothing.
                FState->InputState = rtf_is_Binary;
                FBinaryCount = value;
            }
        } else if (FState->Destination != rtf_ds_Skip) {
            if (symbol.Code == rtf_ctl_Hex) {
                // Two hexadecimal digits follow; both the value and the digit position start
                // afresh, so nothing of an earlier pair gets into this one.
                FState->InputState = rtf_is_Hex;
                FHexValue = 0;
                FHexSecondDigit = false;
            } else {
                FSkipDestIfUnknown = true;
            }
        }
        return rtf_ec_OK;
    }
    default:
        // The keyword table holds a kind that this switch does not know: a fault of the program's
        // table, not of the document.
        return rtf_ec_BadTable;
    }
}

// Moves the current group to the destination that the keyword names, where the surrounding
// destination allows it; a misplaced group is mostly skipped. The parameter is used for style
// numbers and for the section level of numbering.
uint8_t TDVRTFReader::ChangeDestination(int32_t code, int32_t value)
{
    uint8_t &destination = FState->Destination;
    // Skipping sticks: no destination keyword inside a skipped group can bring its content back.
    if (destination == rtf_ds_Skip)
        return rtf_ec_OK;
    // A drawn list number holds nothing but text: a destination in it, at any depth (a picture bullet, a
    // field), is passed over, and so is the format of the whole group.
    if (destination == rtf_ds_ListText) {
        destination = rtf_ds_Skip;
        FListTextSpoiled = true;
        return rtf_ec_OK;
    }
    switch (code) {
    case rtf_dc_ListText:
        // A drawn list number counts in the main text alone; elsewhere its characters would end up
        // in a table or a name.
        destination = destination == rtf_ds_Main ? rtf_ds_ListText : rtf_ds_Skip;
        FListTextSpoiled = false;
        break;
    case rtf_dc_ShpPict:
        // Forgets the outcome of an earlier picture. EndPicture sets the flag anew, and the
        // nonshppict group that follows is skipped or read by it; a value left over from the
        // picture before could hide this one's alternative.
        FShpPictInserted = false;
        destination = rtf_ds_ShpPict;
        break;
    case rtf_dc_ShapeInstance:
        FShpPictInserted = false;
        destination = rtf_ds_Shape;
        break;
    case rtf_dc_ShapePropName:
        // The name is gathered afresh for each property, because the value group that follows is
        // judged by it.
        FShapePropName.clear();
        destination = destination == rtf_ds_Shape ? rtf_ds_ShapePropName : rtf_ds_Skip;
        break;
    case rtf_dc_ShapeText:
        // The picture of a picture shape stands for the whole shape: its text box (which writers fill with
        // the same picture once more) adds nothing. Other shapes' text boxes show what they did before.
        if (destination == rtf_ds_Shape && FShpPictInserted)
            destination = rtf_ds_Skip;
        break;
    // The name group has to come before its value. A value read as rtf_ds_ShpPict makes
    // StartPicture mark the picture inside as coming from such a group, so its outcome lands in
    // FShpPictInserted and decides on the shape's text box and result.
    case rtf_dc_ShapePropValue:
        // A picture shape keeps its picture inline; shape properties show nothing else here.
        destination = destination == rtf_ds_Shape && FShapePropName == "pib" ? rtf_ds_ShpPict : rtf_ds_Skip;
        break;
    case rtf_dc_NonShpPict:
    case rtf_dc_ShapeResult:
    case rtf_dc_Result:
        // A fallback picture, a shape's result and an object's result are read as text unless the consumer
        // took the picture or object in their place.
        if (code == rtf_dc_Result ? FObjectInserted : FShpPictInserted)
            destination = rtf_ds_Skip;
        else
            destination = rtf_ds_Main;
        break;
    // Row and cell keywords are handled by ApplyMainProperty, so the properties of a nested
    // table's row have to be read in the main destination to take effect.
    case rtf_dc_FieldResult:
    case rtf_dc_NestTableProps:
        destination = rtf_ds_Main;
        break;
    // The destination is left for StartPicture to change, since it first looks at the old one to
    // learn whether the picture stands in a shppict group.
    case rtf_dc_Pict:
        return StartPicture();
    case rtf_dc_Skip:
        destination = rtf_ds_Skip;
        break;
    case rtf_dc_FontTable:
        // A later font table replaces the earlier one instead of adding to it; the style, colour,
        // list and override tables below do the same.
        FFonts.Clear();
        destination = rtf_ds_FontTable;
        break;
    case rtf_dc_StyleSheet:
        FStyles.Clear();
        destination = rtf_ds_StyleSheet;
        break;
    case rtf_dc_ColorTable:
        FColors.Clear();
        // The default colour becomes entry 0, so index 0 is valid from the start. As a text colour
        // it is used as it stands; as a background BackColorAt turns it into no colour.
        FColors.Add(TDVRTFColorList::rtf_DefaultColor);
        destination = rtf_ds_ColorTable;
        break;
    case rtf_dc_ParaStyle:
    case rtf_dc_CharStyle:
    case rtf_dc_SectionStyle:
        // The number and kind belong to the style added last; without one there is nothing to
        // mark, but the destination still changes.
        if (!FStyles.IsEmpty()) {
            FStyles.SetNumber(FStyles.Count() - 1, value);
            FStyles.Last()->Kind = code == rtf_dc_ParaStyle ? 1 : (code == rtf_dc_CharStyle ? 0 : 2);
        }
        destination = rtf_ds_StyleEntry;
        break;
    case rtf_dc_Field: {
        // Text in front of the field goes out first, so that a picture or symbol which the field
        // shows comes after it.
        const uint8_t result = DeliverPending(true);
        if (result != rtf_ec_OK)
            return result;
        // Only a field of the main text may show its arguments in place of an empty result.
        FFieldShowsNothing = destination == rtf_ds_Main;
        destination = rtf_ds_Field;
        break;
    }
    case rtf_dc_FieldInst:
        // The instruction is collected from empty and read when its group and the field end.
        // FieldPictureIncluded starts as false; once a linked picture has been offered it is true,
        // and EndPicture then leaves out the copy in the field's result.
        if (destination == rtf_ds_Field) {
            FState->FieldCode.clear();
            FState->FieldPictureIncluded = false;
            destination = rtf_ds_FieldInst;
        }
        break;
    case rtf_dc_Header:
    case rtf_dc_Footer: {
        // Text read before the group belongs to the main text, not to the header or footer that the
        // consumer may switch to.
        const uint8_t result = DeliverPending(true);
        if (result != rtf_ec_OK)
            return result;
        // The kind is kept in the state and handed to the consumer with the notice.
        FState->HFType = code == rtf_dc_Header ? rtf_hf_Header : rtf_hf_Footer;
        // Stays false without a handler or when the handler does not set it, and then the group is
        // skipped. When the consumer agrees, the destination is not changed, so the group's text
        // is read as that of the group around it.
        bool supported = false;
        if (OnHeaderFooter)
            OnHeaderFooter(this, static_cast<TDVRTFHeaderFooterType>(FState->HFType), true, supported);
        if (!supported)
            destination = rtf_ds_Skip;
        break;
    }
    case rtf_dc_PnTextAfter:
    case rtf_dc_PnTextBefore:
        return EnterNumberingText(code == rtf_dc_PnTextAfter ? rtf_ds_PnTextAfter : rtf_ds_PnTextBefore);
    case rtf_dc_Pn:
        // Numbering starts from fresh properties, so nothing of an earlier paragraph's marker
        // carries over.
        FMarkerProps = std::make_unique<TDVRTFMarkerProperties>();
        destination = rtf_ds_Pn;
        break;
    case rtf_dc_PnSectionLevel:
        FSectionLevel = value;
        destination = rtf_ds_PnSectionLevel;
        break;
    case rtf_dc_ListTable:
        FLists.Clear();
        destination = rtf_ds_ListTable;
        break;
    case rtf_dc_List:
        // The entry is added on entering the group, because the properties and levels that follow
        // are put into the list that is last in the table.
        if (destination == rtf_ds_ListTable) {
            FLists.AddEntry(0);
            destination = rtf_ds_List;
        } else {
            destination = rtf_ds_Skip;
        }
        break;
    case rtf_dc_ListName:
        if (destination == rtf_ds_List)
            destination = rtf_ds_ListName;
        break;
    case rtf_dc_ListLevel:
        // A level belongs to the list around it. The test for an empty table guards the call of
        // Last, which needs an entry.
        if (destination == rtf_ds_List && !FLists.IsEmpty()) {
            FLists.Last()->Levels.Add(std::make_unique<TDVRTFListLevel97>());
            destination = rtf_ds_ListLevel;
        } else {
            destination = rtf_ds_Skip;
        }
        break;
    case rtf_dc_LevelText:
    case rtf_dc_LevelNumbers:
        // Both kinds of text go to the level added last and are cut to their counted length by
        // EndDestination when the group closes.
        if (destination == rtf_ds_ListLevel)
            destination = code == rtf_dc_LevelText ? rtf_ds_LevelText : rtf_ds_LevelNumbers;
        else
            destination = rtf_ds_Skip;
        break;
    case rtf_dc_ListOverrideTable:
        FOverrides.Clear();
        destination = rtf_ds_ListOverrideTable;
        break;
    case rtf_dc_ListOverride:
        // Works as the list table does: the override is entered first, and its properties and
        // levels then go to the last entry.
        if (destination == rtf_ds_ListOverrideTable) {
            FOverrides.AddEntry(0);
            destination = rtf_ds_ListOverride;
        } else {
            destination = rtf_ds_Skip;
        }
        break;
    case rtf_dc_ListOverrideLevel:
        if (destination == rtf_ds_ListOverride && !FOverrides.IsEmpty()) {
            FOverrides.Last()->Levels.Add(std::make_unique<TDVRTFListOverrideLevel97>());
            destination = rtf_ds_ListOverrideLevel;
        } else {
            destination = rtf_ds_Skip;
        }
        break;
    case rtf_dc_Object:
        return StartObject();
    case rtf_dc_ObjData:
        // StartObjectData does its own check of the destination: data outside an object that the
        // consumer takes is skipped.
        return StartObjectData();
    default:
        return rtf_ec_BadTable;
    }
    return rtf_ec_OK;
}

// Starts the text before or after a paragraph number. It is valid directly inside a numbering
// group or a section level; anywhere else the group is skipped.
uint8_t TDVRTFReader::EnterNumberingText(uint8_t textDestination)
{
    uint8_t &destination = FState->Destination;
    if (destination == rtf_ds_Pn || destination == rtf_ds_PnSectionLevel) {
        // Has to be noted before the next line overwrites the destination: the characters that
        // follow need to know whether they belong to the section level or to the paragraph.
        FPnTextOfSection = destination == rtf_ds_PnSectionLevel;
        destination = textDestination;
        // The group gives the whole text: a paragraph's text replaces the one its section level gave.
        if (TDVRTFMarkerProperties *target = NumberingTarget(FPnTextOfSection))
            (textDestination == rtf_ds_PnTextAfter ? target->TextAfter : target->TextBefore).clear();
    } else {
        destination = rtf_ds_Skip;
    }
    return rtf_ec_OK;
}

// Finishes a destination whose group has closed. The destination is passed in, while the
// properties are still read from FState, so for a list number FState must still hold the format of
// that group.
uint8_t TDVRTFReader::EndDestination(uint8_t destination)
{
    switch (destination) {
    case rtf_ds_FontTable:
        // Left until the table is complete, when the names have been read in full.
        FFonts.RemoveCharsetSuffixes();
        break;
    case rtf_ds_Picture:
        return EndPicture();
    case rtf_ds_Object:
        // The object is kept until its own group ends and not just its data, since EndObjectData
        // merely lends it to the consumer.
        FObject.reset();
        break;
    case rtf_ds_ObjData:
        return EndObjectData();
    case rtf_ds_FieldInst:
        return EndFieldInstruction();
    case rtf_ds_Field:
        return EndField();
    case rtf_ds_LevelText:
        // Writers end a level text with a semicolon that is not part of it. For the characters 2,
        // 0, a full stop and a semicolon the count is 2, so three characters stay and the
        // semicolon goes. Both stored forms of the text are cut alike.
        if (TDVRTFListLevel97 *level = LastListLevel()) {
            CutToCountedLength(level->Text);
            CutToCountedLength(level->TextW);
        }
        break;
    case rtf_ds_LevelNumbers:
        if (TDVRTFListLevel97 *level = LastListLevel())
            CutToCountedLength(level->Numbers);
        break;
    case rtf_ds_ListText:
        // A number with a destination inside it leaves no format behind, not even one kept from an
        // earlier number.
        if (FListTextSpoiled) {
            FListText.reset();
            break;
        }
        if (!FListText)
            FListText = std::make_unique<TDVRTFCharProperties>();
        // The format at the end of the group is taken as the number's format; it is a copy, so
        // later changes of the state do not reach it.
        FListText->Assign(FState->CharProps);
        break;
    default:
        break;
    }
    return rtf_ec_OK;
}

// Sends a property to the handler of the current destination, so one code can mean different
// things in different groups. Destinations without a case of their own, the font table among them,
// fall to ApplyMainProperty, which is why that method also deals with font keywords.
uint8_t TDVRTFReader::ApplyProperty(int32_t code, int32_t value)
{
    switch (FState->Destination) {
    case rtf_ds_Skip:
    case rtf_ds_Shape:
    case rtf_ds_ShapePropName:
        return rtf_ec_OK;
    case rtf_ds_Picture:
        ApplyPictureProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_Object:
        ApplyObjectProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_ColorTable:
        ApplyColorTableProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_StyleEntry:
        return ApplyStyleEntryProperty(code, value);
    case rtf_ds_Pn:
    case rtf_ds_PnSectionLevel:
        ApplyNumberingProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_List:
        ApplyListProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_ListLevel:
        ApplyListLevelProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_ListOverride:
    case rtf_ds_ListOverrideLevel:
        ApplyOverrideProperty(code, value);
        return rtf_ec_OK;
    case rtf_ds_ListText:
        return ApplyListTextProperty(code, value);
    default:
        return ApplyMainProperty(code, value);
    }
}

// Takes the character format of a drawn list number and passes over the rest, hidden text
// included. What gathers in CharProps here is what EndDestination copies into FListText.
uint8_t TDVRTFReader::ApplyListTextProperty(int32_t code, int32_t value)
{
    // Breaks, paragraph and table keywords in a drawn number do not reach the text; the fallback
    // characters of \u are passed over as the number's other characters are.
    if (code == rtf_ipUnicode)
        return HandleUnicodeKeyword(value);
    if (code == rtf_ipUnicodeSkip)
        FState->UCValue = value;
    else if (IsCharacterFormatCode(code))
        ApplyCharProperty(code, value);
    return rtf_ec_OK;
}

// An index outside the table gives false and leaves color untouched, so callers keep the colour
// they had.
bool TDVRTFReader::ColorAt(int32_t index, bv::TColor &color) const
{
    if (!FColors.IsValidIndex(index))
        return false;
    color = FColors.Get(index);
    return true;
}

// As a background the default colour means none, so it is turned into clNone; text and shading
// colours go through ColorAt and keep it.
bool TDVRTFReader::BackColorAt(int32_t index, bv::TColor &color) const
{
    if (!ColorAt(index, color))
        return false;
    if (color == TDVRTFColorList::rtf_DefaultColor)
        color = bv::clNone;
    return true;
}

// Handles the properties of the main text. Those in the switch act at once, such as breaks, cell
// ends and marks, and may deliver text or fail; the rest just change stored properties and give
// rtf_ec_OK.
uint8_t TDVRTFReader::ApplyMainProperty(int32_t code, int32_t value)
{
    switch (code) {
    case rtf_ipUnicode:
        return HandleUnicodeKeyword(value);
    case rtf_ipUnicodeSkip:
        FState->UCValue = value;
        return rtf_ec_OK;
    case rtf_ipPage:
        return PageBreak();
    case rtf_ipHidden:
        return SetHidden(value != 0);
    case rtf_ipRowEnd:
        return EndRow(value != 0);
    case rtf_ipCellEnd:
        return EndCell();
    case rtf_ipOwnCellParagraph:
        // Our own writer's mark: the cell's end ends a paragraph of the cell here, also right after a nested table.
        FBreakSinceCellEnd = true;
        return rtf_ec_OK;
    case rtf_ipAnsiCodePage:
        CurrentCodePage = static_cast<uint32_t>(value);
        return rtf_ec_OK;
    case rtf_ipSectionEnd: {
        // A section break ends the paragraph as a paragraph break does; the next section starts from the
        // default section properties. Right after a paragraph mark (or a table row) there is no paragraph to
        // end: writers close the section's last paragraph with \par before \sect.
        const bool paragraphBegun = FPosition != rtf_ts_NewPara || !FPendingText.isEmpty() || !FPendingTextW.isEmpty();
        const uint8_t result = paragraphBegun ? HandleChar('\n') : uint8_t{rtf_ec_OK};
        // Reset after the paragraph has ended, so that the paragraph is still handed over with the
        // properties of its own section.
        FState->SectProps.Reset();
        return result;
    }
    case rtf_ipFootnoteMark:
        return AddFootnoteMark();
    case rtf_ipPageNumberMark:
        return AddPageNumber();
    case rtf_ipPnSectionLevel:
        // This keyword is listed as a property but opens a destination, so it takes the same way
        // as the destination keywords, with its parameter as the level.
        return ChangeDestination(rtf_dc_PnSectionLevel, value);
    default:
        break;
    }
    // Whole ranges of codes go to one handler, so the order of the constants in rtf_keywords.h
    // matters; codes outside their group's range are named one by one. What nothing else claims
    // ends in ApplyParaProperty, which ignores codes it does not know.
    if (IsCharacterFormatCode(code))
        ApplyCharProperty(code, value);
    else if (code >= rtf_ipBorderType && code <= rtf_ipBorderSpacing)
        ApplyBorderProperty(code, value);
    else if ((code >= rtf_ipColumns && code <= rtf_ipLandscape) || code == rtf_ipSectD)
        ApplyDocProperty(code, value);
    else if ((code >= rtf_ipCellVMerge && code <= rtf_ipCellBoundary) || code == rtf_ipCellBorderSide ||
             code == rtf_ipOwnCellWidth || code == rtf_ipOwnCellHeight)
        ApplyCellProperty(code, value);
    else if ((code >= rtf_ipRowDefaults && code <= rtf_ipRowWidthUnit) || code == rtf_ipRowBorderSide ||
             code == rtf_ipOwnRowWidth)
        ApplyRowProperty(code, value);
    else if (code == rtf_ipFontFamily || code == rtf_ipFontCharset || code == rtf_ipFontPitch ||
             code == rtf_ipFontCodePage)
        ApplyFontTableProperty(code, value);
    else
        ApplyParaProperty(code, value);
    return rtf_ec_OK;
}

void TDVRTFReader::ApplyCharProperty(int32_t code, int32_t value)
{
    TDVRTFCharProperties &chars = FState->CharProps;
    bv::TColor color = 0;
    switch (code) {
    case rtf_ipBold:
    case rtf_ipItalic:
    case rtf_ipUnderline:
    case rtf_ipStrikeOut:
        // The style bit comes from the distance to rtf_ipBold, so the four style codes have to
        // stay next to each other in the order that FontStyleBitOf expects.
        SetFontStyleBit(chars.FontStyle, FontStyleBitOf(code - rtf_ipBold), value != 0);
        break;
    case rtf_ipCharScaleX:
        chars.HScale = value;
        break;
    case rtf_ipCharSpacing:
        chars.CharSpacing = value;
        break;
    case rtf_ipVShift:
        chars.VShift = static_cast<uint8_t>(value);
        break;
    case rtf_ipRaise:
    case rtf_ipLower: {
        // Bounded (to 1,638 points either way) so that the negation cannot overflow.
        const int32_t halfPoints = std::clamp(value, -3276, 3276);
        chars.Raise = code == rtf_ipRaise ? halfPoints : -halfPoints;
        break;
    }
    case rtf_ipAllCaps:
        SetFontStyleBit(chars.ExtraStyle, TDVRTFCharProperties::rtf_es_AllCaps, value != 0);
        break;
    case rtf_ipFontSize:
        // RTF gives sizes in half points: 24 means 12 points.
        chars.Size = HalfPointsToPoints(value);
        break;
    case rtf_ipColor:
        // An unknown colour number leaves the colour in force.
        if (ColorAt(value, color))
            chars.Color = color;
        break;
    case rtf_ipBackColor:
        if (BackColorAt(value, color))
            chars.BackColor = color;
        break;
    case rtf_ipHighlight:
        // With fixed colours, highlight 7 takes entry 6, 0x00FFFF, which is yellow with the red
        // byte lowest; 0 or 17 removes the background. With the colour table the number is an
        // ordinary background colour index, and in other modes the keyword is ignored.
        if (ConvertHighlight == rtf_hl_FixedColors)
            chars.BackColor = value >= 1 && value <= 16 ? HighlightColors[value - 1] : bv::clNone;
        else if (ConvertHighlight == rtf_hl_ColorTable)
            ApplyCharProperty(rtf_ipBackColor, value);
        break;
    case rtf_ipPlain:
        // The default font's number stands in front of the font table, so its index can be looked
        // up only later. That is done at the first need and kept; a negative index means it has
        // not been found yet.
        if (FState->DefFontIndex < 0)
            FState->DefFontIndex = FFonts.GetFontIndex(FState->DefFontNumber, FState->DefFontNumber);
        chars.Reset(FState->DefFontIndex);
        break;
    case rtf_ipFont:
        // In the font table the keyword begins a new font, and the mark of a damaged one is lifted
        // so that the new font's properties are taken. Elsewhere it chooses a font by number, with
        // the default font's number passed along as the fallback.
        if (FState->Destination == rtf_ds_FontTable) {
            FFonts.AddEntry(value);
            FDamagedFontDepth = -1;
        } else
            chars.FontIndex = FFonts.GetFontIndex(value, FState->DefFontNumber);
        break;
    case rtf_ipDefFont:
        if (FState->Destination != rtf_ds_FontTable)
            FState->DefFontNumber = value;
        break;
    default: // lang, deflang: nothing that the reader hands over
        break;
    }
}

// Stores paragraph properties in the state of the current group. They are plain assignments except
// for tab stops, which are built from several keywords, and the table keywords, which depend on
// their order.
void TDVRTFReader::ApplyParaProperty(int32_t code, int32_t value)
{
    TDVRTFParaProperties &para = FState->ParaProps;
    bv::TColor color = 0;
    switch (code) {
    case rtf_ipLineSpacing:
        para.LineSpacing = value;
        break;
    case rtf_ipLineSpacingMulti:
        para.LineSpacingMulti = static_cast<uint8_t>(value);
        break;
    case rtf_ipLeftIndent:
        para.LeftIndent = value;
        break;
    case rtf_ipRightIndent:
        para.RightIndent = value;
        break;
    case rtf_ipFirstIndent:
        para.FirstIndent = value;
        break;
    case rtf_ipAlignment:
        para.Alignment = static_cast<uint8_t>(value);
        break;
    case rtf_ipParD:
        para.Reset();
        break;
    case rtf_ipSpaceBefore:
        para.SpaceBefore = value;
        break;
    case rtf_ipSpaceAfter:
        para.SpaceAfter = value;
        break;
    case rtf_ipParaColor:
        if (ColorAt(value, color))
            para.Color = color;
        break;
    case rtf_ipParaShadingColor:
        if (ColorAt(value, color))
            para.ShadingColor = color;
        break;
    case rtf_ipParaShading:
        para.Shading = value;
        break;
    case rtf_ipKeepLinesTogether:
        para.KeepLinesTogether = value != 0;
        break;
    case rtf_ipKeepWithNext:
        para.KeepWithNext = value != 0;
        break;
    case rtf_ipParaReadingOrder:
        para.RightToLeft = value != 0;
        break;
    case rtf_ipPageBreakBefore:
        para.PageBreakBefore = value != 0;
        break;
    case rtf_ipContextualSpacing:
        para.ContextualSpacing = value != 0;
        break;
    case rtf_ipStyle:
        para.StyleNumber = value;
        break;
    case rtf_ipTabPosition:
        para.AddTabStop(value);
        break;
    case rtf_ipBarTab:
        para.AddBarTab();
        break;
    // RTF writes a tab's alignment, leader and list mark before its position, so they wait in
    // PendingTab until the position keyword completes the tab stop.
    case rtf_ipTabAlign:
        para.PendingTab.Align = static_cast<uint8_t>(value);
        break;
    case rtf_ipTabLeader:
        para.PendingTab.Leader = static_cast<uint8_t>(value);
        break;
    case rtf_ipListTab:
        para.PendingTab.IsListTab = true;
        break;
    case rtf_ipListOverride:
        // The file names an override by its number; what is stored is its place in the override
        // table, so that table has to be read before the paragraphs that use it.
        para.ListOverrideIndex = FOverrides.FindOverrideIndex(value);
        break;
    case rtf_ipListLevel:
        para.ListLevel = value;
        break;
    case rtf_ipInTable:
        // The last word counts: \intbl after \itap0 (writers start every paragraph with \itap0, the cells
        // of a top-level table too) puts the paragraph in a table of the top level; \itap0 after \intbl
        // takes it out.
        para.InTable = true;
        // A level of 0 becomes 1, while a level of 2 from an earlier \itap2 is kept.
        para.NestingLevel = std::max(para.NestingLevel, 1);
        break;
    case rtf_ipNestingLevel:
        // The level is bounded at both ends, so a huge number in the file cannot ask for endless
        // nesting; zero or less means outside a table.
        para.NestingLevel = std::clamp(value, 0, rtf_MaxTableNesting);
        para.InTable = value > 0;
        break;
    case rtf_ipNoTableClose:
        para.NoTableEv = true;
        break;
    default: // styles, list-table and picture keywords outside their destinations
        break;
    }
}

// Gives the border side that the following type, width and colour keywords change. The last side
// keyword set both the target and the side. The result is nullptr when a cell is meant but the row
// has none yet, and callers must check for that.
TDVRTFBorderSide *TDVRTFReader::CurrentBorderSide()
{
    switch (FState->BorderTarget) {
    case rtf_bt_Row: {
        TDVRTFRowProperties *row = FState->GetRowProps();
        return row->Border.GetSide(row->CurBorderSide);
    }
    case rtf_bt_Cell: {
        TDVRTFCellProperties *cell = FState->GetRowProps()->LastCell();
        return cell ? cell->Border.GetSide(cell->CurBorderSide) : nullptr;
    }
    default:
        return FState->ParaProps.GetBorder()->GetSide(FState->ParaProps.CurBorderSide);
    }
}

void TDVRTFReader::ApplyBorderProperty(int32_t code, int32_t value)
{
    if (code == rtf_ipBorderSide) {
        // This side keyword is the paragraph's own; the ones for rows and cells switch the target
        // in ApplyRowProperty and ApplyCellProperty.
        FState->BorderTarget = rtf_bt_Para;
        FState->ParaProps.CurBorderSide = static_cast<uint8_t>(value);
        return;
    }
    // Spacing goes to the paragraph's border whatever the target is at the moment.
    if (code == rtf_ipBorderSpacing) {
        TDVRTFParaProperties &para = FState->ParaProps;
        para.GetBorder()->GetSide(para.CurBorderSide)->Spacing = value;
        return;
    }
    TDVRTFBorderSide *side = CurrentBorderSide();
    if (!side)
        return;
    bv::TColor color = 0;
    // The first type given to a side holds: if 1 is followed by 3, it stays 1. A width or colour,
    // in contrast, is replaced by a later one.
    if (code == rtf_ipBorderType && side->BorderType == 0)
        side->BorderType = static_cast<uint8_t>(value);
    else if (code == rtf_ipBorderWidth)
        side->Width = value;
    else if (code == rtf_ipBorderColor && ColorAt(value, color))
        side->Color = color;
}

// Stores page and section settings. Section values are dropped by a section reset, while document
// values stay.
void TDVRTFReader::ApplyDocProperty(int32_t code, int32_t value)
{
    TDVRTFSectionProperties &section = FState->SectProps;
    TDVRTFDocProperties &doc = FState->DocProps;
    switch (code) {
    case rtf_ipColumns:
        section.ColumnCount = value;
        break;
    case rtf_ipPageNumberX:
        section.PageNumberX = value;
        break;
    case rtf_ipPageNumberY:
        section.PageNumberY = value;
        break;
    case rtf_ipHeaderY:
        section.HeaderY = value;
        break;
    case rtf_ipFooterY:
        section.FooterY = value;
        break;
    case rtf_ipPaperWidth:
        doc.PaperWidth = value;
        // The bits in Given tell a size, margin or orientation stated in the file from one that
        // was left at its default.
        doc.Given |= TDVRTFDocProperties::rtf_dp_PaperWidth;
        break;
    case rtf_ipPaperHeight:
        doc.PaperHeight = value;
        doc.Given |= TDVRTFDocProperties::rtf_dp_PaperHeight;
        break;
    case rtf_ipLeftMargin:
        doc.LeftMargin = value;
        doc.Given |= TDVRTFDocProperties::rtf_dp_LeftMargin;
        break;
    case rtf_ipRightMargin:
        doc.RightMargin = value;
        doc.Given |= TDVRTFDocProperties::rtf_dp_RightMargin;
        break;
    case rtf_ipTopMargin:
        doc.TopMargin = value;
        doc.Given |= TDVRTFDocProperties::rtf_dp_TopMargin;
        break;
    case rtf_ipBottomMargin:
        doc.BottomMargin = value;
        doc.Given |= TDVRTFDocProperties::rtf_dp_BottomMargin;
        break;
    case rtf_ipPageNumberStart:
        doc.PageNumberStart = value;
        break;
    case rtf_ipSectionBreak:
        section.SectionBreak = static_cast<uint8_t>(value);
        break;
    case rtf_ipPageNumberFormat:
        section.PageNumberFormat = static_cast<uint8_t>(value);
        break;
    case rtf_ipFacingPages:
        doc.FacingPages = value != 0;
        break;
    case rtf_ipLandscape:
        doc.Landscape = value != 0;
        doc.Given |= TDVRTFDocProperties::rtf_dp_Landscape;
        break;
    case rtf_ipSectD:
        section.Reset();
        break;
    default:
        break;
    }
}

void TDVRTFReader::ApplyRowProperty(int32_t code, int32_t value)
{
    TDVRTFRowProperties &row = *FState->GetRowProps();
    if (code >= rtf_ipRowPaddingLeft && code <= rtf_ipRowSpacingUnitBottom) {
        // Sixteen codes in a row form four groups of four: padding, padding unit, spacing, spacing
        // unit. Offset 6 gives group 1 and keyword 2, so it is the unit of the top padding, side
        // 1. Unit 3 stands for twips; with another unit the value is kept but not used.
        const int group = (code - rtf_ipRowPaddingLeft) / 4;
        const int side = SideOfKeyword[(code - rtf_ipRowPaddingLeft) % 4];
        if (group == 0)
            row.SetPadding(side, value);
        else if (group == 1)
            row.SetUsePadding(side, value == 3);
        else if (group == 2)
            row.SetSpacing(side, value);
        else
            row.SetUseSpacing(side, value == 3);
        return;
    }
    switch (code) {
    case rtf_ipRowDefaults:
        // A row definition starts from defaults, so cells and borders of the row before do not
        // carry over.
        row.Reset();
        FRowDefined = true;
        break;
    case rtf_ipRowAlignment:
        // Kept in the reader and not in the row, so the reset of the row's properties does not
        // touch it.
        RowAlignment = static_cast<uint8_t>(value);
        RowAlignmentGiven = true;
        break;
    case rtf_ipRowGap:
        row.GapH = value;
        break;
    case rtf_ipRowLeft:
        row.Left = value;
        break;
    case rtf_ipRowHeight:
        row.Height = value;
        break;
    case rtf_ipRowHeading:
        row.Heading = value != 0;
        break;
    case rtf_ipRowWidth:
        // Percentages are stored negative: with the unit already known, 2500 (50 percent) becomes
        // -2500. If the unit comes later, ApplyWidthUnit turns the sign.
        row.BestWidth = row.WidthInPercent ? -value : value;
        break;
    case rtf_ipRowWidthUnit:
        ApplyWidthUnit(row.WidthInPercent, row.BestWidth, value);
        break;
    case rtf_ipRowBorderSide:
        FState->BorderTarget = rtf_bt_Row;
        row.CurBorderSide = static_cast<uint8_t>(value);
        break;
    case rtf_ipOwnRowWidth:
        // Stored with the sign it has in the file, unlike the standard width above, and the row is
        // marked as using these keywords.
        row.BestWidth = value;
        row.OwnKeywords = true;
        break;
    default:
        break;
    }
}

void TDVRTFReader::ApplyCellProperty(int32_t code, int32_t value)
{
    TDVRTFRowProperties &row = *FState->GetRowProps();
    // The boundary is dealt with before the cell is looked up, as it does not need an existing
    // cell. The other keywords do, and are ignored without one.
    if (code == rtf_ipCellBoundary) {
        if (!row.AddCellBoundary(value))
            ++FSkippedParts; // a cell beyond the row's bound
        return;
    }
    TDVRTFCellProperties *cell = row.LastCell();
    if (!cell)
        return;
    bv::TColor color = 0;
    switch (code) {
    case rtf_ipCellVMerge:
        // A value of 1 holds against later keywords for the same cell; other values can be
        // replaced. Horizontal merging follows the same rule.
        if (cell->VMerge != 1)
            cell->VMerge = static_cast<uint8_t>(value);
        break;
    case rtf_ipCellHMerge:
        if (cell->HMerge != 1)
            cell->HMerge = static_cast<uint8_t>(value);
        break;
    case rtf_ipCellWidth:
        cell->BestWidth = cell->WidthInPercent ? -value : value;
        break;
    case rtf_ipCellWidthUnit:
        ApplyWidthUnit(cell->WidthInPercent, cell->BestWidth, value);
        break;
    case rtf_ipCellColor:
        // The default colour here means an unfilled cell, whereas the shading colour below keeps
        // it as a colour.
        if (BackColorAt(value, color))
            cell->Color = color;
        break;
    case rtf_ipCellShadingColor:
        if (ColorAt(value, color))
            cell->ShadingColor = color;
        break;
    case rtf_ipCellShading:
        cell->Shading = value;
        break;
    case rtf_ipCellVAlign:
        cell->VAlign = static_cast<uint8_t>(value);
        break;
    case rtf_ipCellBorderSide:
        // From here on, border type, width and colour go to this side of the cell until another
        // side keyword changes the target.
        FState->BorderTarget = rtf_bt_Cell;
        cell->CurBorderSide = static_cast<uint8_t>(value);
        break;
    case rtf_ipOwnCellWidth:
        cell->BestWidth = value;
        row.OwnKeywords = true;
        break;
    case rtf_ipOwnCellHeight:
        cell->BestHeight = value;
        row.OwnKeywords = true;
        break;
    default:
        break;
    }
}

void TDVRTFReader::ApplyFontTableProperty(int32_t code, int32_t value)
{
    // ApplyMainProperty sends these codes from other destinations too, so the destination is
    // checked here. While a font is marked as damaged its properties are ignored, so that they do
    // not change the entry that is last in the table.
    if (FState->Destination != rtf_ds_FontTable || FFonts.IsEmpty() || FDamagedFontDepth >= 0)
        return;
    TDVRTFFont *font = FFonts.Last();
    // Values outside the accepted range are replaced and not stored as they are: a pitch other
    // than 1 or 2 and an unsupported code page become 0. The last branch is the charset, the one
    // code left of the four that ApplyMainProperty sends.
    if (code == rtf_ipFontFamily)
        font->Family = static_cast<uint8_t>(value);
    else if (code == rtf_ipFontPitch)
        font->Pitch = value == 1 || value == 2 ? static_cast<uint8_t>(value) : 0;
    else if (code == rtf_ipFontCodePage)
        font->CodePage = bv::IsSupportedCodePage(value) ? value : 0;
    else
        font->Charset = value >= 0 && value < 256 ? static_cast<uint8_t>(value) : 77;
}

} // namespace dv
