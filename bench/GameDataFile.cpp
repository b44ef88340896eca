// Save and load of a typical progress file, cached and not, in memory and on a disk, beside
// what OpenSSL alone takes for the same cipher, Base64 and key derivation on the same bytes.
// A save's flush (what lets it outlive a power cut) is counted apart, and so are its two renames:
// flush_ms, rename_ms and other_ms per save. The counter save/replace is a save over the plain atomic replace
// of the same bytes (temporary file, write, flush, rename) in the same place, which keeps no save before.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "engine/Engine.h"
#include "game/progress/GameData.h"
#include "game/stores/GameDataFileSteps.h"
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
        // Masks 0 to 2 are available with counts 1, 2 and 3; masks 3 and 4 are not and count 0.
        // MaskCount gets one entry per mask, the available ones first.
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
    // Of eight items of each kind, 4 masks, 3 backgrounds and 2 effects are available. Each count
    // list still gets eight entries, 1 for available and 0 for the others.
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

enum class Where { Memory, Disk };

// Both kinds fall back on the system's temporary directory, so on a machine without /dev/shm or
// /var/tmp the label alone does not tell what was measured.
fs::path Base(Where where) {
    if (where == Where::Memory && fs::is_directory("/dev/shm")) {
        return "/dev/shm";
    }
    // Kept on a disk, where /tmp is often in memory.
    return where == Where::Disk && fs::is_directory("/var/tmp") ? fs::path("/var/tmp")
                                                                : fs::temp_directory_path();
}

using Clock = std::chrono::steady_clock;

// Taken from a steady clock, so setting the system's time during a run does not distort a span.
double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The system's steps, with the time spent flushing and renaming counted.
class TimedSteps : public Havlora::GameDataFileSteps {
public:
    std::error_code Flush(int fd) override {
        const auto start = Clock::now();
        const std::error_code error = GameDataFileSteps::Flush(fd);
        // Added to the sum, so a save that flushes more than once has all its flushes counted,
        // failed ones included.
        flushSeconds += Seconds(start);
        return error;
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        const auto start = Clock::now();
        const std::error_code error = GameDataFileSteps::Rename(from, to);
        renameSeconds += Seconds(start);
        return error;
    }

    double flushSeconds = 0;
    double renameSeconds = 0;
};

// A fresh directory and an engine set up to keep its game data there, with the timed steps bound
// in its services. The directory lives as long as the object and is removed with its contents, so
// a copy, which would remove it too, is ruled out.
class Scratch {
public:
    explicit Scratch(Where where) {
        // mkdtemp writes the chosen name over the six X, so it needs a writable string, which
        // afterwards holds the path of the new directory.
        std::string pattern = (Base(where) / "tovix-gamedata-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Scratch: mkdtemp failed");
        }
        path_ = pattern;
        engine_.Settings().SetString(GameDataUtils::dataPathKey, path_.string());
        // Bound under the base class, so code that resolves GameDataFileSteps gets the timed ones.
        engine_.Services().Bind<Havlora::GameDataFileSteps>(steps_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        // With an error code a failed removal is ignored; the throwing form must not be used in a
        // destructor.
        std::error_code error;
        fs::remove_all(path_, error);
    }

    engine::Engine& Engine() { return engine_; }
    const fs::path& Path() const { return path_; }
    TimedSteps& Steps() { return *steps_; }

private:
    fs::path path_;
    engine::Engine engine_;
    std::shared_ptr<TimedSteps> steps_ = std::make_shared<TimedSteps>();
};

// Throws, so that a failed step ends the run instead of being timed as a replace. The text given
// completes "cannot".
void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("plain replace: cannot ") + what);
    }
}

// The least a save that outlives a power cut does: the bytes into a temporary file, flushed,
// renamed over the file.
void PlainReplace(const fs::path& file, const std::string& bytes) {
    // In the same directory as the file, because rename works only within one filesystem.
    const std::string temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "create");
    // A short write counts as a failure and is not continued.
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    // Flushed before the rename, or a power cut could leave the file's name on bytes that never
    // reached the disk.
    Require(::fsync(fd) == 0, "flush");
    Require(::close(fd) == 0, "close");
    Require(::rename(temporary.c_str(), file.c_str()) == 0, "rename");
}

// Mean seconds of one plain replace for each kind of storage. BM_PlainAtomicReplace fills it and
// BM_Save divides by it; a repeated run overwrites the earlier mean.
std::map<Where, double>& ReplaceSeconds() {
    static std::map<Where, double> seconds;
    return seconds;
}

// Gives the mean seconds of one replace. With a state the benchmark library decides how often the
// loop runs and the last argument is unused; with null that argument is the number of replaces,
// and it must be above 0 because the total is divided by the count.
double TimePlainReplaces(benchmark::State* state, Where where, int runs) {
    Scratch scratch(where);
    // Encrypted once ahead of the clock, so only the file work is timed.
    const std::string bytes =
        GameDataUtils::Encrypt(scratch.Engine(), engine::json::ToJson(TypicalProgress()));
    const fs::path file = scratch.Path() / "1001";
    double total = 0;
    int count = 0;
    auto once = [&] {
        const auto start = Clock::now();
        PlainReplace(file, bytes);
        total += Seconds(start);
        ++count;
    };
    if (state != nullptr) {
        for (auto _ : *state) {
            once();
        }
    } else {
        for (int i = 0; i < runs; ++i) {
            once();
        }
    }
    return total / count;
}

void BM_PlainAtomicReplace(benchmark::State& state, Where where) {
    ReplaceSeconds()[where] = TimePlainReplaces(&state, where, 0);
}
// Registered ahead of BM_Save, so in a full run the means are there when it needs them.
BENCHMARK_CAPTURE(BM_PlainAtomicReplace, memory, Where::Memory);
BENCHMARK_CAPTURE(BM_PlainAtomicReplace, disk, Where::Disk)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state, Where where) {
    Scratch scratch(where);
    const GameData data = TypicalProgress();
    // An untimed first save, so that each timed one finds a file to replace.
    GameDataUtils::SaveGameData(scratch.Engine(), data, "1001");
    // Assigns zeroed sums into the object the engine already holds, which drops the first save's
    // share without binding anything anew.
    scratch.Steps() = TimedSteps{};
    double total = 0;
    for (auto _ : state) {
        // Timed by hand as well, because the counters below need the total.
        const auto start = Clock::now();
        GameDataUtils::SaveGameData(scratch.Engine(), data, "1001");
        total += Seconds(start);
    }
    const double saves = static_cast<double>(state.iterations());
    const double flush = scratch.Steps().flushSeconds;
    const double rename = scratch.Steps().renameSeconds;
    // An example: 100 saves that take 0.5 s together, 0.3 s of it flushing and 0.05 s renaming,
    // give flush_ms 3, rename_ms 0.5 and other_ms 1.5.
    state.counters["flush_ms"] = flush * 1e3 / saves;
    state.counters["rename_ms"] = rename * 1e3 / saves;
    state.counters["other_ms"] = (total - flush - rename) * 1e3 / saves;
    // When a filter has left the plain replace out, 50 of them are timed here, after the loop, so
    // they do not count as save time.
    if (!ReplaceSeconds().contains(where)) {
        ReplaceSeconds()[where] = TimePlainReplaces(nullptr, where, 50);
    }
    // A mean save of 6 ms over a mean replace of 4 ms gives 1.5.
    state.counters["save/replace"] = total / saves / ReplaceSeconds()[where];
}
BENCHMARK_CAPTURE(BM_Save, memory, Where::Memory);
BENCHMARK_CAPTURE(BM_Save, disk, Where::Disk)->Unit(benchmark::kMillisecond);

// Two files loaded in turn, so every load misses the one-entry cache.
void BM_LoadUncached(benchmark::State& state, Where where) {
    Scratch scratch(where);
    GameDataUtils::SaveGameData(scratch.Engine(), TypicalProgress(), "1001");
    // The same progress under a second name, so both loads do equal work.
    GameDataUtils::SaveGameData(scratch.Engine(), TypicalProgress(), "1002");
    bool first = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GameDataUtils::LoadGameData<GameData>(scratch.Engine(), first ? "1001" : "1002"));
        first = !first;
    }
}
BENCHMARK_CAPTURE(BM_LoadUncached, memory, Where::Memory);
BENCHMARK_CAPTURE(BM_LoadUncached, disk, Where::Disk);

// Loads one name over and over, so from the second load at the latest the cache answers and no
// file is decrypted.
void BM_LoadCached(benchmark::State& state) {
    Scratch scratch(Where::Memory);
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
        // One round trip per iteration, with no file involved.
        benchmark::DoNotOptimize(GameDataUtils::Decrypt(engine, GameDataUtils::Encrypt(engine, json)));
    }
    // The JSON's length counted once for each direction. BM_OpenSslEncryptDecrypt counts its
    // two-byte text once, which is the same number, so the two rates can be compared.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size() * 2));
}
BENCHMARK(BM_OursEncryptDecrypt);

// The limit: OpenSSL's AES-256-CBC both ways and Base64 both ways on the same UTF-16 bytes.
void BM_OpenSslEncryptDecrypt(benchmark::State& state) {
    engine::Engine engine;
    const auto& key = GameDataUtils::CipherKey(engine);
    std::string clear;
    // Writes each character as two bytes, low byte first: A becomes 41 00 in hexadecimal. This is
    // UTF-16 for ASCII text only.
    for (char c : engine::json::ToJson(TypicalProgress())) {
        clear.push_back(c);
        clear.push_back('\0');
    }
    // Room for the padding that encryption adds, 1 to 16 bytes: 100 bytes become 112, and so do
    // 96.
    std::string cipher(clear.size() + 16, '\0');
    // Base64 makes 4 characters of every 3 bytes begun, and EVP_EncodeBlock adds a zero byte. For
    // 100 clear bytes this reserves 160, while the 112 cipher bytes need 153.
    std::string base64(cipher.size() / 3 * 4 + 8, '\0');
    // Decrypting may write up to one block more than its input, and that input is already up to 16
    // bytes longer than the clear text.
    std::string back(clear.size() + 32, '\0');
    // One context serves all iterations, so its allocation is not timed; the key setup is, since
    // each direction initialises it again.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        int length = 0;
        int tail = 0;
        auto* out = reinterpret_cast<unsigned char*>(cipher.data());
        // The last argument picks the direction: 1 encrypts here, 0 decrypts below.
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(), 1);
        EVP_CipherUpdate(context.get(), out, &length, reinterpret_cast<const unsigned char*>(clear.data()),
                         static_cast<int>(clear.size()));
        // Writes the padded last block behind what the update wrote, so the cipher's length is the
        // sum of both.
        EVP_CipherFinal_ex(context.get(), out + length, &tail);
        const int cipherLength = length + tail;
        const int encoded =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out, cipherLength);
        benchmark::DoNotOptimize(
            EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(base64.data()), encoded));
        auto* plain = reinterpret_cast<unsigned char*>(back.data());
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(), 0);
        // Takes the length known from encrypting, because EVP_DecodeBlock's result also counts the
        // bytes that Base64 padding stands for.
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
    // Password and salt are fetched ahead of the loop, so the derivation alone is timed.
    const std::string password = GameDataUtils::EncryptionKey(engine);
    const auto salt = GameDataUtils::EncryptionBytes(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Havlora::GameDataCipherKey::Derive(password, salt));
    }
}
BENCHMARK(BM_OpenSslKeyDerivation);

} // namespace

BENCHMARK_MAIN();
