#pragma once

// The sample document of the gallery's rich-text page: every kind of content the library shows.

namespace dv {
class TCustomDVData;
class TDVStyle;
} // namespace dv

namespace gallery {

// Text styles of the sample sheet.
enum TSampleTextStyle {
    stNormal,
    stTitle,
    stHeading,
    stBold,
    stItalic,
    stUnderline,
    stStrikeOut,
    stColoured,
    stHighlighted,
    stMonospace,
    stSubscript,
    stSuperscript,
    stLink,
    stTableHeading,
};

// Paragraph styles of the sample sheet.
enum TSampleParaStyle { psNormal, psTitle, psHeading, psCaption };

// List styles: numbered and bulleted.
enum TSampleListStyle { lsNumbered, lsBulleted };

// Replaces the sheet's styles with the sample's.
void SetUpSampleStyle(dv::TDVStyle &style);
// Appends the sample to an empty document that uses the sample sheet: a title, text styles, a numbered and a
// bulleted list, a picture, a table with merged and coloured cells, embedded controls (a push button and an
// edit box in the text, a memo half the width wide), a hyperlink (its target in the item's
// string tag: the document keeps string tags) and a checkpoint named "Details".
void FillSampleDocument(dv::TCustomDVData &document);

} // namespace gallery
