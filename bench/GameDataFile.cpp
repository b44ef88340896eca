// Save and load of a typical progress file, cached and not, beside what OpenSSL alone takes for
// the same cipher, Base64 and key derivation on the same bytes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include <openssl/evp.h>

#include "engine/Engine.h"
#include "game/progress/GameData.h"
#include "game/stores/GameDataUtils.h"

namespace {

namespace fs = std::filesystem;
using Havlora::GameData;
using Havlora::GameDataUtils;

// Six worlds of masks and a filled shop: a child well into the game.
GameData TypicalProgress() {
    GameData data;
    for (int world = 0; world < 6; ++world) {
        GameData::LevelData level;
        level.LevelID = "World_" + std::to_string(world);
        for (int mask = 0; mask < 5; ++mask) {
            (mask < 3 ? level.AvailableMasks : level.UnavailableMasks)
                .push_back("Mask_" + std::to_string(world) + "_" + std::to_string(mask));
            level.MaskCount.push_back(mask < 3 ? mask + 1 : 0);
        }
        level.NbFinishedGame = 40 + world;
        level.NbFinishedGameWithMask = 9;
        data.Levels.push_back(level);
    }
    data.SoftCurrency = 1250;
    GameData::ShopData shop;
    for (int i = 0; i < 8; ++i) {
        (i < 4 ? shop.AvailableMasks : shop.UnavailableMasks).push_back("ShopMask_" + std::to_string(i));
        shop.MaskCount.push_back(i < 4 ? 1 : 0);
        (i < 3 ? shop.AvailableBackgrounds : shop.UnavailableBackgrounds)
            .push_back("Background_" + std::to_string(i));
        shop.BGCount.push_back(i < 3 ? 1 : 0);
        (i < 2 ? shop.AvailableFXs : shop.UnavailableFXs).push_back("Effect_" + std::to_string(i));
        shop.FXCount.push_back(i < 2 ? 1 : 0);
    }
    data.shopItems.push_back(shop);
    return data;
}

class Scratch {
public:
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tovix-gamedata-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Scratch: mkdtemp failed");
        }
        path_ = pattern;
        engine_.Settings().SetString(GameDataUtils::dataPathKey, path_.string());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        std::error_code error;
        fs::remove_all(path_, error);
    }

    engine::Engine& Engine() { return engine_; }

private:
    fs::path path_;
    engine::Engine engine_;
};

void BM_Save(benchmark::State& state) {
    Scratch scratch;
    const GameData data = TypicalProgress();
    for (auto _ : state) {
        GameDataUtils::SaveGameData(scratch.Engine(), data, "1001");
    }
}
BENCHMARK(BM_Save);

// Two files loaded in turn, so every load misses the one-entry cache.
void BM_LoadUncached(benchmark::State& state) {
    Scratch scratch;
    GameDataUtils::SaveGameData(scratch.Engine(), TypicalProgress(), "1001");
    GameDataUtils::SaveGameData(scratch.Engine(), TypicalProgress(), "1002");
    bool first = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GameDataUtils::LoadGameData<GameData>(scratch.Engine(), first ? "1001" : "1002"));
        first = !first;
    }
}
BENCHMARK(BM_LoadUncached);

void BM_LoadCached(benchmark::State& state) {
    Scratch scratch;
    GameDataUtils::SaveGameData(scratch.Engine(), TypicalProgress(), "1001");
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataUtils::LoadGameData<GameData>(scratch.Engine(), "1001"));
    }
}
BENCHMARK(BM_LoadCached);

void BM_OursEncryptDecrypt(benchmark::State& state) {
    engine::Engine engine;
    const std::string json = engine::json::ToJson(TypicalProgress());
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataUtils::Decrypt(engine, GameDataUtils::Encrypt(engine, json)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size() * 2));
}
BENCHMARK(BM_OursEncryptDecrypt);

// The limit: OpenSSL's AES-256-CBC both ways and Base64 both ways on the same UTF-16 bytes.
void BM_OpenSslEncryptDecrypt(benchmark::State& state) {
    engine::Engine engine;
    const auto& key = GameDataUtils::CipherKey(engine);
    std::string clear;
    for (char c : engine::json::ToJson(TypicalProgress())) {
        clear.push_back(c);
        clear.push_back('\0');
    }
    std::string cipher(clear.size() + 16, '\0');
    std::string base64(cipher.size() / 3 * 4 + 8, '\0');
    std::string back(clear.size() + 32, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        int length = 0;
        int tail = 0;
        auto* out = reinterpret_cast<unsigned char*>(cipher.data());
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(), 1);
        EVP_CipherUpdate(context.get(), out, &length, reinterpret_cast<const unsigned char*>(clear.data()),
                         static_cast<int>(clear.size()));
        EVP_CipherFinal_ex(context.get(), out + length, &tail);
        const int cipherLength = length + tail;
        const int encoded =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out, cipherLength);
        benchmark::DoNotOptimize(
            EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(base64.data()), encoded));
        auto* plain = reinterpret_cast<unsigned char*>(back.data());
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(), 0);
        EVP_CipherUpdate(context.get(), plain, &length, out, cipherLength);
        EVP_CipherFinal_ex(context.get(), plain + length, &tail);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * clear.size()));
}
BENCHMARK(BM_OpenSslEncryptDecrypt);

// What every save and load would pay if the key were derived each time.
void BM_OpenSslKeyDerivation(benchmark::State& state) {
    engine::Engine engine;
    const std::string password = GameDataUtils::EncryptionKey(engine);
    const auto salt = GameDataUtils::EncryptionBytes(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Havlora::GameDataCipherKey::Derive(password, salt));
    }
}
BENCHMARK(BM_OpenSslKeyDerivation);

} // namespace

BENCHMARK_MAIN();
