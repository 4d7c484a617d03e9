// The view's text and selection for edit-box clients.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/linear_positions.h"

#include <algorithm>
#include <cstring>

namespace dv {

namespace {

// Copies text cut to bufferSize - 1 characters and a terminating zero; answers the characters copied.
int CopyTerminated(const QByteArray &text, char *buffer, int bufferSize)
{
    // A text of 10 characters and a buffer of 4 give a count of 3, with the zero in buffer[3]. The
    // callers make sure that bufferSize is at least 1: with 0 the count would be -1, a huge size
    // for memcpy.
    const int count = std::min(static_cast<int>(text.size()), bufferSize - 1);
    std::memcpy(buffer, text.constData(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

} // namespace

int TCustomDocView::GetTextBuf(char *buffer, int textMax)
{
    if (!AnswersWindowText() || textMax < 1 || ItemCount() == 0)
        return 0;
    const QByteArray text = GetLinearText(*FDVData, 0, -1);
    // Without a buffer the answer is what a copy would give: 10 characters and a textMax of 4
    // answer 3.
    if (buffer == nullptr)
        return std::min(static_cast<int>(text.size()), textMax - 1);
    return CopyTerminated(text, buffer, textMax);
}

int TCustomDocView::GetTextLen()
{
    return AnswersWindowText() ? GetLinearTextLength(*FDVData) : 0;
}

int TCustomDocView::SetTextBuf(const char *text)
{
    if (!AnswersWindowText() || text == nullptr)
        return 0;
    // The old content goes before the new text is added, and formatting runs last, over the
    // finished document.
    Clear();
    AddMultilineText(QByteArray(text), 0, 0, 0);
    Format();
    return 1;
}

uint32_t TCustomDocView::GetSel(int *start, int *end)
{
    if (!AnswersWindowText())
        return 0;
    int selStart = 0;
    int selLength = 0;
    GetLinearSelection(*FDVData, selStart, selLength);
    // The length is signed: a start of 8 with a length of -3 gives first 5 and last 8.
    const int first = std::min(selStart, selStart + selLength);
    const int last = std::max(selStart, selStart + selLength);
    if (start != nullptr)
        *start = first;
    if (end != nullptr)
        *end = last;
    // The end goes into the high 16 bits and the start into the low 16. Positions above 65535 keep
    // only their low 16 bits here; the pointers receive them whole.
    return (static_cast<uint32_t>(last) << 16) | (static_cast<uint32_t>(first) & 0xFFFF);
}

void TCustomDocView::SetSel(int start, int end)
{
    if (AnswersWindowText())
        SetLinearSelection(*FDVData, start, end - start);
}

int TCustomDocView::GetTextRange(int cpMin, int cpMax, char *buffer, int bufferSize)
{
    if (!AnswersWindowText() || buffer == nullptr || bufferSize < 1)
        return 0;
    // A range that ends before it starts is empty (a negative length would read to the end).
    const int length = cpMax < 0 ? -1 : std::max(cpMax - cpMin, 0);
    // A range of 5 to 9 reads 4 characters; a negative cpMax passes -1, which reads to the end.
    return CopyTerminated(GetLinearText(*FDVData, cpMin, length), buffer, bufferSize);
}

} // namespace dv
