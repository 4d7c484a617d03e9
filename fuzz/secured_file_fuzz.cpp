// Feeds arbitrary bytes to the secured-file reader (and the password-file head reader). Inputs
// whose first byte is odd get a valid head for the cipher number in their second byte, so that
// the decryption runs on the rest; its result must encrypt back to the same bytes.
#include "app/core/password_file_head.h"
#include "app/core/secured_file.h"
#include "app/core/vault_cipher.h"
#include "fuzz_support.h"

namespace {

constexpr char Passphrase[] = "fuzz";

QByteArray Transformed(const QByteArray &input, bv::TVaultCipher &cipher, bool encrypt)
{
    fuzz::TInputDevice in(input);
    QByteArray result;
    fuzz::TOutputDevice out(result);
    const bool done = encrypt ? bv::EncryptSecuredData(in, out, input.size(), cipher)
                              : bv::DecryptSecuredData(in, out, input.size(), cipher);
    fuzz::Check(done && result.size() == input.size());
    return result;
}

void ReadAsSecuredFile(const QByteArray &file)
{
    fuzz::TInputDevice in(file);
    bv::TVaultCipher cipher;
    if (bv::ReadSecuredFileHead(in, Passphrase, cipher) == bv::SecuredFileStatus::Done)
        Transformed(file.mid(in.pos()), cipher, false);
}

void ReadAsPasswordFile(const QByteArray &file)
{
    fuzz::TInputDevice in(file);
    if (const auto prefix = bv::ReadPasswordFilePrefix(in)) {
        bv::TVaultCipher cipher;
        bv::VerifyPasswordFileKeyCheck(in, prefix->Id, cipher);
    }
}

void RoundTripWithValidHead(bv::CipherId id, const QByteArray &body)
{
    QByteArray file;
    {
        fuzz::TOutputDevice out(file);
        bv::TVaultCipher writer;
        bv::WriteSecuredFileHead(out, id, Passphrase, writer);
    }
    file += body;
    fuzz::TInputDevice in(file);
    bv::TVaultCipher reader;
    fuzz::Check(bv::ReadSecuredFileHead(in, Passphrase, reader) == bv::SecuredFileStatus::Done);
    const QByteArray plain = Transformed(body, reader, false);
    bv::TVaultCipher again;
    again.Init(id, Passphrase);
    fuzz::Check(Transformed(plain, again, true) == body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    if (data[0] & 1) {
        RoundTripWithValidHead(bv::CipherId(data[1] % 12), rest);
    } else {
        const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        ReadAsSecuredFile(file);
        ReadAsPasswordFile(file);
    }
    return 0;
}
