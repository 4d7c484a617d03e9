#include "app/core/link_opener.h"

#include "platform/launcher.h"

#include <QProcess>
#include <QUrlQuery>

namespace bv {

namespace {

bool StartsWithAny(const QString &upper, std::initializer_list<QLatin1String> prefixes)
{
    for (const QLatin1String prefix : prefixes) {
        if (upper.startsWith(prefix))
            return true;
    }
    return false;
}

// An e-mail link, without the query items that would make a mail program attach local files.
QUrl MailTarget(const QString &text, const QString &upper)
{
    QUrl url(upper.startsWith(QLatin1String("MAILTO:")) ? text : QStringLiteral("mailto:") + text);
    if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 ||
        url.path().isEmpty())
        return {};
    QUrlQuery query(url);
    for (const auto &[key, value] : QUrlQuery(url).queryItems()) {
        if (key.startsWith(QLatin1String("attach"), Qt::CaseInsensitive))
            query.removeAllQueryItems(key);
    }
    url.setQuery(query);
    return url;
}

QUrl WebTarget(const QString &text, const QString &upper)
{
    QString address = text;
    if (!StartsWithAny(upper, {QLatin1String("HTTP://"), QLatin1String("HTTPS://")})) {
        if (upper.contains(QLatin1String("://")))
            return {};
        address = QStringLiteral("http://") + text;
    }
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace

QUrl LinkTarget(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString upper = trimmed.toUpper();
    if (upper.indexOf(QLatin1Char('@')) > 0)
        return MailTarget(trimmed, upper);
    if (upper.contains(QLatin1String("HTTP://")) || upper.contains(QLatin1String("HTTPS://")) ||
        upper.contains(QLatin1String("WWW.")))
        return WebTarget(trimmed, upper);
    return {};
}

bool OpenLink(const QString &text)
{
    const QUrl url = LinkTarget(text);
    return !url.isEmpty() && platform::AppLauncher().OpenUrl(url);
}

bool RunProgram(const QString &program, const QString &parameters)
{
    return platform::AppLauncher().StartProgram(program, QProcess::splitCommand(parameters));
}

} // namespace bv
