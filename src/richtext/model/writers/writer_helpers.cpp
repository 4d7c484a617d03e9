/*
 * Gives the writers their shared steps for style sheet lookup, stream output and text conversion,
 * with failures raised as EDocViewError.
 */
#include "richtext/model/writers/writer_helpers.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/text/code_page_conversion.h"

#include <QIODevice>

namespace dv {

TDVStyle &RequireStyleSheet(const TCustomDVData &document)
{
    TDVStyle *style = document.GetStyle();
    if (style == nullptr)
        throw EDocViewError("Style sheet is not assigned");
    return *style;
}

void WriteToStream(QIODevice &stream, const QByteArray &text)
{
    // The comparison catches both a partial write and the -1 QIODevice returns on an error.
    if (!text.isEmpty() && stream.write(text) != text.size())
        throw EDocViewError("Stream write error");
}

QByteArray TextToCodePage(const QString &text, int codePage)
{
    return ConvertUnicodeToAnsi(codePage, TextToUTF16(text));
}

QByteArray TextToUTF16(const QString &text)
{
    // Each UTF-16 unit takes two bytes, so a surrogate pair gives four. The bytes are copied, so
    // the result does not depend on text's lifetime.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace dv
