// Feeds arbitrary bytes to the game-data file decoder, either as the stored text or, to reach
// past the Base64 check, as ciphertext. When a record comes out, it must write and read back
// the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <openssl/evp.h>

#include "Require.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "game/progress/GameData.h"
#include "game/stores/GameDataUtils.h"

namespace {

using Havlora::GameData;
using Havlora::GameDataUtils;

const Havlora::GameDataCipherKey& Key() {
    static engine::Engine engine;
    return GameDataUtils::CipherKey(engine);
}

std::string Base64(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string stored = data[0] % 2 == 0 ? std::string(rest) : Base64(rest);
    const auto clearText = GameDataUtils::TryDecrypt(Key(), stored);
    if (!clearText) {
        return 0;
    }
    const auto record = engine::json::TryFromJson<GameData>(*clearText);
    if (!record) {
        return 0;
    }
    const std::string json = engine::json::ToJson(*record);
    const auto again = GameDataUtils::TryDecrypt(Key(), GameDataUtils::Encrypt(Key(), json));
    Require(again.has_value() && *again == json);
    return 0;
}
