#include "app/ui/folder_clipboard.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace bv {

namespace {

const QString FolderMimeType = QString::fromLatin1(FolderClipboardMimeType);

void ShowTransferError(const TFolderDataError &error)
{
    ShowMessageBox(mkError, QString::fromUtf8(error.what()));
}

// Asks question; on Yes puts what makeData gives on the clipboard.
bool AskAndPut(TMessageKind kind, const QString &question, const std::function<QByteArray()> &makeData)
{
    if (AskYesNo(kind, question, QLatin1String(HelpTopics::GeneralInformation)) != mrYes)
        return false;
    try {
        PutFolderDataOnClipboard(makeData());
        return true;
    } catch (const TFolderDataError &error) {
        ShowTransferError(error);
        return false;
    }
}

} // namespace

void PutFolderDataOnClipboard(const QByteArray &data)
{
    auto *mime = new QMimeData;
    mime->setData(FolderMimeType, data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

QByteArray FolderDataOnClipboard()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(FolderMimeType) ? mime->data(FolderMimeType) : QByteArray();
}

bool CopyFoldersToClipboard(TFolderTransfer &transfer, TFolderNode *folder)
{
    return folder &&
           AskAndPut(
               mkConfirmation,
               QStringLiteral("Are you sure you want to copy this folder and all it's sub-folders to the clipboard?"),
               [&] { return transfer.Copy(folder); });
}

bool CutFoldersToClipboard(TFolderTransfer &transfer, TFolderNode *folder)
{
    return folder &&
           AskAndPut(
               mkWarning,
               QStringLiteral("Are you sure you want to cut this folder and all it's sub-folders to the clipboard?"),
               [&] { return transfer.Cut(folder); });
}

TFolderPasteResult PasteFoldersFromClipboard(TFolderTransfer &transfer, TFolderNode *target)
{
    const QByteArray data = FolderDataOnClipboard();
    if (data.isEmpty())
        return {};
    try {
        const TFolderPasteResult result = transfer.Paste(data, target);
        if (result.Moved)
            QGuiApplication::clipboard()->clear();
        return result;
    } catch (const TFolderDataError &error) {
        ShowTransferError(error);
        return {};
    }
}

} // namespace bv
