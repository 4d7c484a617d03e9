#include "platform/visual_styles.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cstring>

namespace bv::platform {

namespace {

// The only class the library's controls theme is the edit border.
struct ThemeHandle
{
    QString classList;
};

bool IsThemeActive()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr && QApplication::style() != nullptr;
}

bool IsAppThemed()
{
    return IsThemeActive();
}

HTHEME OpenThemeData(const QString &classList)
{
    if (!IsThemeActive() || classList.compare(QLatin1String("Edit"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new ThemeHandle{classList};
}

int CloseThemeData(HTHEME theme)
{
    delete static_cast<ThemeHandle *>(theme);
    return 0;
}

int DrawThemeBackground(HTHEME theme, QPainter *painter, int /*part*/, int state, const QRect &rect, const QRect *clip)
{
    constexpr int kFailed = -1;
    constexpr int kDisabledState = 4;
    if (theme == nullptr || painter == nullptr || !IsThemeActive())
        return kFailed;
    painter->save();
    if (clip != nullptr)
        painter->setClipRect(*clip);
    QStyleOptionFrame option;
    option.rect = rect;
    option.lineWidth = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    option.state = QStyle::State_Sunken;
    if (state != kDisabledState)
        option.state |= QStyle::State_Enabled;
    QApplication::style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, painter);
    painter->restore();
    return 0;
}

void *GetEntryPoint(const char *name)
{
    struct Entry
    {
        const char *name;
        void *function;
    };
    static const Entry kEntries[] = {
        {"IsThemeActive", reinterpret_cast<void *>(&IsThemeActive)},
        {"IsAppThemed", reinterpret_cast<void *>(&IsAppThemed)},
        {"OpenThemeData", reinterpret_cast<void *>(&OpenThemeData)},
        {"CloseThemeData", reinterpret_cast<void *>(&CloseThemeData)},
        {"DrawThemeBackground", reinterpret_cast<void *>(&DrawThemeBackground)},
    };
    for (const Entry &entry : kEntries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

const VisualStylesLibrary kLibrary{&GetEntryPoint};

} // namespace

const VisualStylesLibrary *LoadVisualStylesLibrary()
{
    return IsThemeActive() ? &kLibrary : nullptr;
}

void FreeVisualStylesLibrary(const VisualStylesLibrary *) {}

} // namespace bv::platform
