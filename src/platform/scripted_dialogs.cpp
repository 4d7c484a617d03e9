/*
 * Answers dialog requests from a queue filled beforehand, without showing a window. The Answer
 * methods append to the queue; the dialog methods pack their arguments into a DialogCall and pass
 * it to Take, directly or through TakePath. Take logs the call, compares its kind with the front
 * of the queue, and either hands that entry over or notes an error. A missing answer and a
 * scripted cancel give the caller the same empty result, and Errors() tells them apart. Answers
 * must be queued in the order in which the dialogs will be asked for.
 */
#include "platform/scripted_dialogs.h"

namespace bv::platform {

namespace {

QString KindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::OpenFile:
        return QStringLiteral("open file");
    case DialogKind::OpenFiles:
        return QStringLiteral("open files");
    case DialogKind::SaveFile:
        return QStringLiteral("save file");
    case DialogKind::Directory:
        return QStringLiteral("directory");
    case DialogKind::Color:
        return QStringLiteral("colour");
    case DialogKind::Font:
        return QStringLiteral("font");
    }
    // The switch has no default label, so compilers can warn when a new kind lacks a case; this
    // line serves only values outside the enumeration.
    return {};
}

} // namespace

void ScriptedDialogs::AnswerOpenFile(const QString &path)
{
    // An empty path still makes a list of one entry, which TakePath later returns as the empty
    // string that means cancelled.
    FAnswers.push_back({DialogKind::OpenFile, {path}, {}, {}});
}

void ScriptedDialogs::AnswerOpenFiles(const QStringList &paths)
{
    FAnswers.push_back({DialogKind::OpenFiles, paths, {}, {}});
}

void ScriptedDialogs::AnswerSaveFile(const QString &path)
{
    FAnswers.push_back({DialogKind::SaveFile, {path}, {}, {}});
}

void ScriptedDialogs::AnswerDirectory(const QString &path)
{
    FAnswers.push_back({DialogKind::Directory, {path}, {}, {}});
}

void ScriptedDialogs::AnswerColor(std::optional<TColor> color)
{
    FAnswers.push_back({DialogKind::Color, {}, color, {}});
}

void ScriptedDialogs::AnswerFont(std::optional<QFont> font)
{
    FAnswers.push_back({DialogKind::Font, {}, {}, std::move(font)});
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Take(DialogCall call)
{
    // Kind and title are copied because the call is moved into the log before the error messages
    // below need them.
    const DialogKind kind = call.Kind;
    const QString title = call.Title;
    FCalls.push_back(std::move(call));
    if (FAnswers.empty()) {
        FErrors << QStringLiteral("no answer scripted for the %1 dialog \"%2\"").arg(KindName(kind), title);
        return std::nullopt;
    }
    // On a mismatch the answer stays queued: with a font answer in front, a colour call fails, and
    // a font call after it still gets that answer.
    if (FAnswers.front().Kind != kind) {
        FErrors << QStringLiteral("the %1 dialog \"%2\" was shown where a %3 dialog was scripted")
                       .arg(KindName(kind), title, KindName(FAnswers.front().Kind));
        return std::nullopt;
    }
    // Moved out before pop_front, which destroys the front entry.
    Answer answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::TakePath(DialogCall call)
{
    const auto answer = Take(std::move(call));
    // value(0) gives an empty string if the list has no entry, where at(0) would be out of range.
    return answer ? answer->Paths.value(0) : QString();
}

QString ScriptedDialogs::GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                                         const QString &filter)
{
    return TakePath({DialogKind::OpenFile, parent, title, dir, filter, {}, clNone, {}});
}

QStringList ScriptedDialogs::GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                              const QString &filter)
{
    // Take is called directly because TakePath would keep only the first path.
    const auto answer = Take({DialogKind::OpenFiles, parent, title, dir, filter, {}, clNone, {}});
    return answer ? answer->Paths : QStringList();
}

QString ScriptedDialogs::GetSaveFileName(QWidget *parent, const QString &title, const QString &dir,
                                         const QString &filter, const QString &defaultSuffix)
{
    return TakePath({DialogKind::SaveFile, parent, title, dir, filter, defaultSuffix, clNone, {}});
}

QString ScriptedDialogs::GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    return TakePath({DialogKind::Directory, parent, title, dir, {}, {}, clNone, {}});
}

std::optional<TColor> ScriptedDialogs::PickColor(QWidget *parent, TColor initial)
{
    const auto answer = Take({DialogKind::Color, parent, {}, {}, {}, {}, initial, {}});
    return answer ? answer->Color : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::PickFont(QWidget *parent, const QFont &initial)
{
    const auto answer = Take({DialogKind::Font, parent, {}, {}, {}, {}, clNone, initial});
    return answer ? answer->Font : std::nullopt;
}

} // namespace bv::platform
