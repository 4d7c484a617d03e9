#include "app/core/item_editor_fields.h"

#include "app/core/date_text.h"

namespace bv {

QString StoredToMemoText(const QString &stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString MemoToStoredText(const QString &memo)
{
    QString text = StoredToMemoText(memo);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString EditorFieldText(const TItem &item, TItemField field, TEditorControlKind kind)
{
    if (IsDateField(field))
        return DateToText(FieldDate(item, field));
    const QString text = FieldWideText(item, field);
    return kind == TEditorControlKind::Memo ? StoredToMemoText(text) : text;
}

bool StoreEditorFieldText(TItem &item, TItemField field, TEditorControlKind kind, const QString &text)
{
    if (IsDateField(field)) {
        SetFieldDate(item, field, TextToDate(text));
        return true;
    }
    return SetFieldWideText(item, field, kind == TEditorControlKind::Memo ? MemoToStoredText(text) : text);
}

bool IsStorableDateText(const QString &text)
{
    return text.trimmed().isEmpty() || TextToDate(text) > 1.0;
}

QString TidyDateText(const QString &text)
{
    return IsStorableDateText(text) ? DateToText(TextToDate(text)) : text;
}

QString DateTextError(const QString &text, const QString &caption, TDateTime today)
{
    if (IsStorableDateText(text))
        return {};
    return QStringLiteral("\"%1\" in \"%2\" is not a valid date. Type a date such as %3, or clear the field for "
                          "no date.")
        .arg(text, caption, DateToText(today));
}

} // namespace bv
