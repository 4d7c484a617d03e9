/*
 * Turns a command line into one of three file inspections and an exit code. RunCommand parses the
 * arguments and picks the inspector, which loads the file through the program's own readers,
 * builds a TJson tree and prints it on standard output. Refusals go through Fail to standard
 * error, while files that cannot be opened may instead raise an exception that the caller of
 * RunCommand has to catch. Decrypting a secured file without an output path is the exception to
 * the JSON output: the plain data itself goes to standard output.
 */
#include "tools/file_dump/dump_commands.h"

#include "tools/file_dump/record_json.h"

#include "app/core/cipher_suite.h"
#include "app/core/file_password.h"
#include "app/core/item_stream.h"
#include "app/core/password_file_head.h"
#include "app/core/password_prompt.h"
#include "app/core/secured_file.h"
#include "app/core/users_file.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "base/file_error.h"
#include "platform/message_service.h"

#include <QFile>

#include <cstdio>
#include <optional>

namespace bvinspect {

namespace {

// The optional fields tell an option that was left out from one given with an empty value.
struct TOptions
{
    QString Command;
    QString File;
    std::optional<QString> Password;
    std::optional<QString> Out;
};

constexpr char Usage[] = "usage: bv-inspect vault FILE [--password TEXT]\n"
                         "       bv-inspect users FILE\n"
                         "       bv-inspect secured FILE --password TEXT [--out PLAIN]\n";

int Fail(const QString &message, int code = ExitRefused)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return code;
}

// fputs stops at the first zero byte, which is harmless here because Serialize writes a zero
// character in a text as an escape.
int Print(const TJson &json)
{
    std::fputs(json.Serialize().constData(), stdout);
    return ExitDone;
}

// Options come in pairs from index 2, so "vault F --password x" has four arguments and one pair,
// while leaving out x makes i + 1 equal the size and fails the parse. A repeated option keeps its
// last value. The command name is not checked here but in RunCommand.
std::optional<TOptions> Parse(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    TOptions options{arguments[0], arguments[1], {}, {}};
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        if (arguments[i] == QLatin1String("--password"))
            options.Password = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--out"))
            options.Out = arguments[i + 1];
        else
            return std::nullopt;
    }
    return options;
}

// The message boxes the program would show end up in the messages the tool prints.
class TSilentMessages : public bv::platform::MessageService
{
public:
    // Answers at once as if OK had been pressed, so loading does not wait for a user.
    int Show(const bv::platform::MessageRequest &) override { return bv::platform::mrOk; }
};

TJson CipherJson(TJson json, bv::CipherId id)
{
    return json.Add("CipherId", id).Add("CipherName", QString::fromLatin1(bv::GetCipherInfo(id).Name));
}

int InspectVault(const TOptions &options)
{
    TSilentMessages silent;
    const bv::platform::ScopedMessageService scope(silent);
    // Answering nullopt stands for a cancelled prompt, which is why the Cancelled status below is
    // reported as a missing password.
    const bv::TPasswordPrompt prompt = [&](const QString &) -> std::optional<QByteArray> {
        if (!options.Password)
            return std::nullopt;
        return bv::PasswordFromTypedText(*options.Password);
    };
    const bv::TVaultLoadResult loaded = bv::LoadVaultFile(options.File, prompt);
    if (loaded.Status == bv::TVaultLoadStatus::Cancelled)
        return Fail(QStringLiteral("The file has a password: give it with --password."));
    if (!loaded.Loaded())
        return Fail(loaded.Message);

    QFile file(options.File);
    // The raw head is read directly from the file for the Header and KeyCheck members. If this
    // second opening fails, head is empty and both members come out empty instead of the command
    // failing.
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(bv::PasswordFileDataOffset) : QByteArray();
    TJson folders = TJson::Array();
    for (const bv::TFolderNode *node : loaded.Tree->PreOrder()) {
        TJson items = TJson::Array();
        for (const bv::TItem &item : bv::UnpackItems(node->Items))
            items.Append(ItemJson(item));
        // The folders form one flat array, each parent before its children. StreamSize measures
        // the packed items, not their number.
        folders.Append(FolderJson(node->Data).Add("StreamSize", std::int64_t(node->Items.size())).Add("Items", items));
    }
    TJson json = TJson::Object().Add("Header", AnsiJson(head.left(23)));
    return Print(CipherJson(std::move(json), loaded.Cipher)
                     .Add("Password", AnsiJson(bv::UnscrambleText(loaded.FilePassword)))
                     .Add("ScrambledPassword", HexJson(loaded.FilePassword))
                     .Add("KeyCheck", HexJson(head.mid(156, 32)))
                     .Add("FocusedFolderId", loaded.FocusedFolderId)
                     .Add("Folders", folders));
}

int InspectUsers(const TOptions &options)
{
    const bv::TUsersLoad load = bv::LoadUsers(options.File);
    if (load.State == bv::TUsersFileState::Missing)
        return Fail(QStringLiteral("The file \"%1\" does not exist.").arg(options.File));
    if (load.State == bv::TUsersFileState::Foreign)
        return Fail(QStringLiteral("This is not a users file: %1.").arg(load.Problem));
    TJson users = TJson::Array();
    for (const bv::TUserRecord &user : load.Users)
        users.Append(UserJson(user));
    // Printed before the damage is reported, so a damaged file yields both the users that could be
    // read and exit code 1. Header is the program's constant, not text taken from the file.
    Print(TJson::Object().Add("Header", QString::fromLatin1(bv::UsersFileHeader)).Add("Users", users));
    if (load.State == bv::TUsersFileState::Damaged)
        return Fail(
            QStringLiteral("The users file is damaged: %1. The users before the damage are shown.").arg(load.Problem));
    return ExitDone;
}

QString SecuredFileRefusal(bv::SecuredFileStatus status)
{
    switch (status) {
    case bv::SecuredFileStatus::NotSecuredFile:
        return QStringLiteral("This is not a secured file.");
    case bv::SecuredFileStatus::UnknownCipher:
        return QStringLiteral("The file names a cipher this program does not have.");
    case bv::SecuredFileStatus::WrongPassword:
        return QStringLiteral("The password is incorrect or the file is damaged.");
    // Listed without a default label, so that a compiler can warn when a new status has no text.
    case bv::SecuredFileStatus::Done:
    case bv::SecuredFileStatus::Cancelled:
        break;
    }
    return QStringLiteral("The file was not decrypted.");
}

int InspectSecured(const TOptions &options)
{
    if (!options.Password)
        return Fail(QString::fromLatin1(Usage), ExitUsage);
    const QByteArray passphrase = bv::PasswordFromTypedText(*options.Password);
    QFile in(options.File);
    if (!in.open(QIODevice::ReadOnly))
        throw bv::EFileError::CannotOpen(options.File, in.errorString());
    bv::TVaultCipher cipher;
    const bv::SecuredFileStatus head = bv::ReadSecuredFileHead(in, passphrase, cipher);
    if (head != bv::SecuredFileStatus::Done)
        return Fail(SecuredFileRefusal(head));
    // Relies on ReadSecuredFileHead leaving the position at the start of the data: in a file of
    // 1000 bytes whose head ends at 200, the size is 800. It has to be taken before decryption
    // moves the position.
    const qint64 dataSize = in.size() - in.pos();
    if (!options.Out) {
        QFile out;
        // Wraps the existing stdout handle, which QFile flushes but does not close when out is
        // destroyed.
        if (!out.open(stdout, QIODevice::WriteOnly))
            throw bv::EFileError(QStringLiteral("Cannot write to standard output."));
        bv::DecryptSecuredData(in, out, dataSize, cipher);
        return ExitDone;
    }
    // DecryptSecuredFile works from the path and passphrase, so this handle is no longer needed;
    // the cipher and size printed below come from the head already read.
    in.close();
    bv::DecryptSecuredFile(options.File, *options.Out, passphrase);
    TJson json = TJson::Object().Add("Header", QString::fromLatin1(bv::SecuredFileHeader));
    return Print(
        CipherJson(std::move(json), cipher.Id()).Add("DataSize", std::int64_t(dataSize)).Add("Out", *options.Out));
}

} // namespace

int RunCommand(const QStringList &arguments)
{
    const std::optional<TOptions> options = Parse(arguments);
    if (options && options->Command == QLatin1String("vault"))
        return InspectVault(*options);
    // This command takes no options, so giving either one leads to the usage text and exit code 2.
    if (options && options->Command == QLatin1String("users") && !options->Password && !options->Out)
        return InspectUsers(*options);
    if (options && options->Command == QLatin1String("secured"))
        return InspectSecured(*options);
    return Fail(QString::fromLatin1(Usage), ExitUsage);
}

} // namespace bvinspect
