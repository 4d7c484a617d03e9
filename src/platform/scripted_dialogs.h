#pragma once

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <vector>

namespace bv::platform {

enum class DialogKind { OpenFile, OpenFiles, SaveFile, Directory, Color, Font };

// What a dialog was asked to show.
struct DialogCall
{
    DialogKind Kind;
    QPointer<QWidget> Parent;
    QString Title;
    QString Dir;
    QString Filter;
    QString DefaultSuffix;
    TColor InitialColor = clNone;
    QFont InitialFont;
};

// Dialogs for tests: every call is recorded and answered from a queue of scripted answers, in
// order. A call whose kind does not match the next answer, or that finds no answer left, is
// cancelled and noted in Errors(), so an unexpected dialog makes the test fail rather than hang.
class ScriptedDialogs : public Dialogs
{
public:
    // An empty path or list, or nullopt, scripts the user cancelling.
    void AnswerOpenFile(const QString &path);
    void AnswerOpenFiles(const QStringList &paths);
    void AnswerSaveFile(const QString &path);
    void AnswerDirectory(const QString &path);
    void AnswerColor(std::optional<TColor> color);
    void AnswerFont(std::optional<QFont> font);

    const std::vector<DialogCall> &Calls() const { return FCalls; }
    const QStringList &Errors() const { return FErrors; }
    qsizetype PendingAnswers() const { return static_cast<qsizetype>(FAnswers.size()); }

    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QStringList GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                            const QString &defaultSuffix) override;
    QString GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<TColor> PickColor(QWidget *parent, TColor initial) override;
    std::optional<QFont> PickFont(QWidget *parent, const QFont &initial) override;

private:
    struct Answer
    {
        DialogKind Kind;
        QStringList Paths;
        std::optional<TColor> Color;
        std::optional<QFont> Font;
    };

    // Records the call and takes the next answer when it is of the call's kind.
    std::optional<Answer> Take(DialogCall call);
    QString TakePath(DialogCall call);

    std::deque<Answer> FAnswers;
    std::vector<DialogCall> FCalls;
    QStringList FErrors;
};

} // namespace bv::platform
