#pragma once

#include "richtext/model/writers/html_page_settings.h"

class QIODevice;

namespace dv {

class TCustomDVData;
struct TDVHTMLSaveContext;

// Writes the whole document as HTML 4.01 or (with the XHTML option) XHTML 1.1 whose formatting lives in a
// style sheet: text styles become the classes dvts0, dvts1, ..., paragraph styles dvps0, dvps1, ... (or style
// attributes with the inline option). The parts written and the context are as for SaveHTMLToStream; the
// context's background colour starts as the page colour and follows the paragraphs' backgrounds. False
// without a style sheet or when an exception ended the write; what was written stays.
bool SaveHTMLToStreamEx(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                        TDVHTMLSaveContext &context);

} // namespace dv
