#pragma once

#include "richtext/model/writers/html_page_settings.h"

class QIODevice;

namespace dv {

class TCustomDVData;
struct TDVHTMLSaveContext;

// Paragraphs of font-tag HTML are "p" elements when true and "div" elements when false (the default).
extern bool HTMLFontTagParagraphsAsP;

// Writes the whole document as HTML with font tags: the head unless the options ask for the body or the tail
// alone, the body unless they ask for the head or the tail alone, the tail unless they ask for the head or the
// body alone. context gives the page's folder, the picture prefix and counter, the options and the bullet list
// (one is made for the call when it has none). False without a style sheet or when an exception ended the
// write; what was written stays.
bool SaveHTMLToStream(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                      TDVHTMLSaveContext &context);

} // namespace dv
