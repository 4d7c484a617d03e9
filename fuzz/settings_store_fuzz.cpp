// Feeds arbitrary bytes to the settings-file reader. A file that reads must write back into the
// same text when written again, and that text must read.
#include "fuzz_support.h"
#include "platform/registry_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    bv::platform::RegistryKey root;
    try {
        root = bv::platform::DecodeRegistryJson(fuzz::Bytes(data, size));
    } catch (const bv::platform::RegistryFormatError &) {
        return 0;
    }
    const QByteArray written = bv::platform::EncodeRegistryJson(root);
    fuzz::Check(bv::platform::EncodeRegistryJson(bv::platform::DecodeRegistryJson(written)) == written);
    return 0;
}
