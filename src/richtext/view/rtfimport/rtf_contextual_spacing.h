#pragma once

#include <cstdint>

namespace dv {

class TCustomDVData;
class TDVRTFParaProperties;
class TDVRTFStyleMatcher;

// Word processors leave out the spaces between two paragraphs of one style when contextual spacing is set:
// a paragraph with it loses its space before after a paragraph of its own style, and its space after before
// one. Here the spaces belong to the paragraph style, so such paragraphs get a style without them; the style
// of a paragraph's space after is settled when the paragraph after it starts.
class TDVRTFContextualSpacing
{
public:
    // A paragraph with the properties para starts in document at item index at; paraNo is the style chosen
    // from its properties. The items before at from firstOwn on were placed by the import, and only those
    // may change their style. Returns the style the new paragraph gets.
    int StartParagraph(TCustomDVData &document, int at, int firstOwn, const TDVRTFParaProperties &para, int paraNo,
                       TDVRTFStyleMatcher &matcher);

private:
    // The paragraph started last.
    TCustomDVData *FDocument = nullptr;
    int32_t FStyleNumber = 0;
    bool FContextual = false;
};

} // namespace dv
