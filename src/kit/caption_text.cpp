/*
 * Drops an ampersand that has a character after it and copies that character unexamined; a final
 * ampersand stays.
 */
#include "kit/caption_text.h"

namespace kit {

QString KitCaptionText(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text.trimmed();
}

} // namespace kit
