/*
 * Turns clear text into the encrypted text of a save and back, and replaces save files so that a
 * readable one survives a failed or interrupted write. Text goes from UTF-8 to UTF-16LE, through
 * AES-256-CBC and into Base64; reading runs the chain backwards and returns bad data as an error
 * value, while cipher set-up failures throw. ReplaceSave and ReadSave both judge files through
 * Examine and move an unreadable one aside. The derived key and the cache entry live in
 * function-level statics without a lock, so callers must not use them from several threads at
 * once.
 */
#include "game/stores/GameDataUtils.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <openssl/evp.h>

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "game/stores/GameDataFileSteps.h"

namespace Havlora {

namespace fs = std::filesystem;

namespace {

// Part of the format: with another count the derived key changes and existing saves no longer
// decrypt.
constexpr int pbkdf2Iterations = 1000;
// In bytes, so a configured salt has to be 26 hex digits.
constexpr std::size_t saltLength = 13;

// Takes two digits per byte, high one first, in either case: "3F" gives 3 * 16 + 15 = 63. An odd
// length or a foreign character gives nothing, while an empty text gives an empty list, so callers
// that need a certain size check it themselves.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = nibble(text[i]);
        const int low = nibble(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Builds each code point from its lead byte and continuation bytes, then writes it as one or two
// 16-bit units, low byte first. A stray continuation byte, a cut-off sequence or a wrong follow-up
// byte throws, because here the text comes from the program and not from a file.
std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&out](std::uint32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        // For a multi-byte lead this refuses a sequence running past the end: extra 2 at index 3
        // needs index 5, so a size of 5 fails. For a single byte the added 1 makes the comparison
        // false for any valid index.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            throw std::invalid_argument("GameDataUtils: clear text is not UTF-8");
        }
        // The shift leaves just the payload bits of the lead: 0xC3 has extra 1, mask 0x1F and
        // payload 3; with the next byte 0xA9 the code becomes 3 * 64 + 0x29 = 0xE9.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                throw std::invalid_argument("GameDataUtils: clear text is not UTF-8");
            }
            code = (code << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000) {
            // Codes above 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
            // top bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code);
        }
    }
    return out;
}

using Decoded = tl::expected<std::string, std::string>;

// Reverses Utf8ToUtf16Le, but reports malformed input as an error value, since decrypted file
// contents may be anything. The even size checked first is what lets unitAt read two bytes at
// every step.
Decoded Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) {
        return tl::unexpected(std::string("clear text has an odd number of bytes for UTF-16"));
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unitAt = [&bytes](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t code = unitAt(i);
        if (code >= 0xD800 && code < 0xDC00) {
            // A high surrogate needs a low one right behind it; the size test comes first so that
            // unitAt is not called past the end.
            if (i + 2 >= bytes.size() || unitAt(i + 2) < 0xDC00 || unitAt(i + 2) >= 0xE000) {
                return tl::unexpected(std::string("clear text has an unpaired UTF-16 surrogate"));
            }
            // The pair 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of
            // i then skips the low half, which would otherwise be refused as unpaired.
            code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xDC00 && code < 0xE000) {
            return tl::unexpected(std::string("clear text has an unpaired UTF-16 surrogate"));
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: OpenSSL's block decoder skips blanks and keeps the fill, so the text
// is checked here first.
Decoded DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) {
        return tl::unexpected(std::string("stored text is not Base64 (length)"));
    }
    std::size_t fill = 0;
    // Counts at most two closing '=' signs; a third one falls into the character check below and
    // is refused.
    while (fill < 2 && text[text.size() - 1 - fill] == '=') {
        ++fill;
    }
    for (std::size_t i = 0; i < text.size() - fill; ++i) {
        if (!IsBase64Char(text[i])) {
            return tl::unexpected("stored text is not Base64 (character at " + std::to_string(i) + ")");
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) {
        return tl::unexpected(std::string("stored text is not Base64"));
    }
    // The block decoder writes three bytes per four characters and counts the fill as zero bytes.
    // "QUI=" yields 3 written with fill 1, so the two real bytes remain.
    out.resize(static_cast<std::size_t>(written) - fill);
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    // The extra byte holds the terminating zero that EVP_EncodeBlock writes but does not count: 16
    // bytes need 24 characters plus 1, and the resize below drops that last one.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Encrypts or decrypts the input in one go. The two directions fail differently: an encryption
// failure throws, so an encrypting caller may use the result unchecked, while a decryption failure
// is returned as a fault of the data.
Decoded RunCipher(const GameDataCipherKey& key, std::string_view input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(),
                                      key.iv.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("GameDataUtils: cannot set up AES-256-CBC");
    }
    // Padding can add up to one 16-byte block: 32 bytes of input encrypt to 48, and an empty input
    // still gives 16.
    std::string out(input.size() + 16, '\0');
    int length = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // The final call appends behind what the update wrote and, when decrypting, checks the
    // padding, so the true size is known only once both lengths are added.
    if (EVP_CipherUpdate(context.get(), outBytes, &length,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), outBytes + length, &tail) != 1) {
        if (encrypt) {
            throw std::runtime_error("GameDataUtils: AES-256-CBC encryption failed");
        }
        return tl::unexpected(std::string("ciphertext does not decrypt (length, fill or key)"));
    }
    out.resize(static_cast<std::size_t>(length + tail));
    return out;
}

} // namespace

// Stretches password and salt into 48 bytes, the first 32 being the AES key and the last 16 the
// IV. The same pair gives the same result, so a save holds nothing but ciphertext; changing either
// setting makes earlier saves undecryptable.
GameDataCipherKey GameDataCipherKey::Derive(std::string_view password,
                                            const std::vector<std::uint8_t>& salt) {
    std::array<std::uint8_t, 48> stream{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), pbkdf2Iterations, EVP_sha1(),
                          static_cast<int>(stream.size()), stream.data()) != 1) {
        throw std::runtime_error("GameDataUtils: key derivation failed");
    }
    GameDataCipherKey derived;
    std::copy(stream.begin(), stream.begin() + 32, derived.key.begin());
    std::copy(stream.begin() + 32, stream.end(), derived.iv.begin());
    return derived;
}

std::string GameDataUtils::EncryptionKey(engine::Engine& engine) {
    const std::string configured = engine.Settings().GetString(encryptionKeyKey);
    return configured.empty() ? defaultEncryptionKey : configured;
}

// An unusable configured salt is logged and replaced by the default instead of stopping the game.
// The default is dereferenced unchecked, so that constant has to stay valid hex.
std::vector<std::uint8_t> GameDataUtils::EncryptionBytes(engine::Engine& engine) {
    const std::string configured = engine.Settings().GetString(encryptionSaltKey);
    if (configured.empty()) {
        return *ParseHex(defaultEncryptionSalt);
    }
    if (auto bytes = ParseHex(configured); bytes && bytes->size() == saltLength) {
        return *bytes;
    }
    MobileDebugView::LogWarning(std::string("GameDataUtils: setting ") + encryptionSaltKey +
                                " is no 13-byte hex text; using the default salt");
    return *ParseHex(defaultEncryptionSalt);
}

fs::path GameDataUtils::ComputeDataPath(engine::Engine& engine, const std::string& id) {
    // The id becomes a file name inside the data folder, so one that would name the folder itself,
    // its parent or a path elsewhere is refused before anything touches the disk.
    if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") {
        throw std::invalid_argument("GameDataUtils: bad profile id text \"" + id + "\"");
    }
    std::string folder = engine.Settings().GetString(dataPathKey);
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        // Without a configured folder, HOME=/home/u and id p1 give /home/u/.local/share/Tovix/p1.
        // An unset or empty HOME falls back to the temporary directory, which the system may
        // clear.
        folder = home != nullptr && *home != '\0' ? (fs::path(home) / ".local" / "share" / "Tovix").string()
                                                  : (fs::temp_directory_path() / "Tovix").string();
    }
    return folder + "/" + id;
}

// Keeps the last derived key with the password and salt it came from, so the slow derivation is
// repeated only when a setting changes. The reference points into that single slot: a later call
// after such a change alters the key behind it.
const GameDataCipherKey& GameDataUtils::CipherKey(engine::Engine& engine) {
    struct Derived {
        std::string password;
        std::vector<std::uint8_t> salt;
        GameDataCipherKey key;
    };
    static std::optional<Derived> last;
    std::string password = EncryptionKey(engine);
    std::vector<std::uint8_t> salt = EncryptionBytes(engine);
    if (!last || last->password != password || last->salt != salt) {
        // Derived before the password and salt are moved into the slot; after the moves both would
        // be left without their contents.
        GameDataCipherKey key = GameDataCipherKey::Derive(password, salt);
        last = Derived{std::move(password), std::move(salt), key};
    }
    return last->key;
}

// The dereference relies on RunCipher throwing instead of returning an error when it encrypts.
std::string GameDataUtils::Encrypt(const GameDataCipherKey& key, std::string_view clearText) {
    return EncodeBase64(*RunCipher(key, Utf8ToUtf16Le(clearText), true));
}

// Undoes Base64, cipher and UTF-16 in that order; the first stage that fails ends the chain and
// its message is what the caller gets.
tl::expected<std::string, std::string> GameDataUtils::TryDecrypt(const GameDataCipherKey& key,
                                                                 std::string_view storedText) {
    return DecodeBase64(storedText)
        .and_then([&key](const std::string& bytes) { return RunCipher(key, bytes, false); })
        .and_then([](const std::string& bytes) { return Utf16LeToUtf8(bytes); });
}

// The throwing form of TryDecrypt, for callers that treat an unreadable text as an exception.
std::string GameDataUtils::Decrypt(const GameDataCipherKey& key, std::string_view storedText) {
    auto clearText = TryDecrypt(key, storedText);
    if (!clearText) {
        throw GameDataFormatError(clearText.error());
    }
    return std::move(*clearText);
}

// One entry for the whole process, not one per profile, so users must compare its path before
// trusting its contents. ReplaceSave reads it without updating it; an entry with outdated bytes
// merely fails the comparison in Examine and costs a decode.
std::optional<GameDataUtils::CacheEntry>& GameDataUtils::Cache() {
    static std::optional<CacheEntry> lastLoadingData;
    return lastLoadingData;
}

namespace {

using RecordReader = std::function<std::string(std::string_view clearText)>;

// Bounds the search for a free name in SetAside, so a crowded folder ends in an error and not in
// an endless loop.
constexpr int mostUnreadableCopies = 1000;

// The files of one save.
struct SaveFiles {
    fs::path current;
    fs::path previous;
    // The new current save while it is written, and the new previous one while it is linked.
    fs::path next;
    fs::path nextPrevious;
};

// The temporary names sit beside the files they will replace, because a rename cannot cross file
// systems.
SaveFiles FilesOf(const fs::path& path) {
    const std::string previous = path.string() + GameDataUtils::previousSuffix;
    return {path, previous, path.string() + ".tmp", previous + ".tmp"};
}

// A bound implementation wins over the system's own calls. Callers hold the returned pointer for
// as long as they use the steps, which also keeps the reference inside Temporary valid.
std::shared_ptr<GameDataFileSteps> StepsOf(engine::Engine& engine) {
    if (auto bound = engine.Services().TryResolve<GameDataFileSteps>()) {
        return bound;
    }
    static const auto system = std::make_shared<GameDataFileSteps>();
    return system;
}

// Turns a step's error code into an exception naming the action and path; a code of zero passes
// silently.
void Check(std::error_code error, const std::string& what, const fs::path& path) {
    if (error) {
        throw std::system_error(error, "GameDataUtils: " + what + " " + path.string());
    }
}

// Errors of the moment rather than of the file, which then stays where it is.
bool IsPassing(std::error_code error) {
    return error == std::errc::not_enough_memory || error == std::errc::too_many_files_open ||
           error == std::errc::too_many_files_open_in_system ||
           error == std::errc::resource_unavailable_try_again || error == std::errc::interrupted;
}

// A file removed when it goes, unless it was put in place.
class Temporary {
public:
    Temporary(GameDataFileSteps& steps, fs::path path) : steps_(steps), path_(std::move(path)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    // The result of the removal is ignored, since this may run while an exception unwinds and must
    // not throw a second one.
    ~Temporary() {
        if (!placed_) {
            steps_.Remove(path_);
        }
    }
    void Placed() { placed_ = true; }

private:
    GameDataFileSteps& steps_;
    fs::path path_;
    bool placed_ = false;
};

// Writes, flushes and closes in that order, so a later rename puts bytes in place that have
// already reached the disk. A failure throws and leaves the partial file to the caller's
// Temporary.
void WriteWhole(GameDataFileSteps& steps, const fs::path& file, const std::string& text) {
    const auto fd = steps.Create(file);
    if (!fd) {
        Check(fd.error(), "cannot create", file);
    }
    std::error_code error = steps.Write(*fd, text);
    const char* what = "cannot write";
    if (!error) {
        error = steps.Flush(*fd);
        what = "cannot flush";
    }
    // Closes even after a failed write, so the descriptor is not leaked, but a close error does
    // not hide an earlier one.
    if (const std::error_code closed = steps.Close(*fd); closed && !error) {
        error = closed;
        what = "cannot close";
    }
    Check(error, what, file);
}

// The stored text is filled in for a Save and the reason for an Unreadable; a default value means
// Missing.
struct Examined {
    enum class Kind { Missing, Save, Unreadable };
    Kind kind = Kind::Missing;
    std::string stored;
    // Why it does not read.
    std::string reason;
};

// What one file holds. A file whose bytes are `known` is taken as a save without decoding.
Examined Examine(GameDataFileSteps& steps, const GameDataCipherKey& key, const fs::path& file,
                 const RecordReader& read, const std::string* known) {
    using Kind = Examined::Kind;
    auto bytes = steps.Read(file);
    if (!bytes) {
        if (bytes.error() == std::errc::no_such_file_or_directory) {
            return {};
        }
        // Throws instead of answering Unreadable, because callers move unreadable files aside and
        // a shortage of memory or descriptors says nothing about the file.
        if (IsPassing(bytes.error())) {
            MobileDebugView::LogError("GameDataUtils: cannot read " + file.string() + " for now (" +
                                      bytes.error().message() + "); it stays as it is");
            Check(bytes.error(), "cannot read", file);
        }
        return {Kind::Unreadable, {}, "cannot be opened or read (" + bytes.error().message() + ")"};
    }
    // Bytes equal to those already known need no decryption or record check, which spares a save
    // the cost of decoding the file it is about to replace.
    if (known != nullptr && *known == *bytes) {
        return {Kind::Save, std::move(*bytes), {}};
    }
    auto clearText = GameDataUtils::TryDecrypt(key, *bytes);
    if (!clearText) {
        return {Kind::Unreadable, {}, clearText.error()};
    }
    // The reader answers with the reason it rejects the record; an empty answer means it accepts.
    if (std::string why = read(*clearText); !why.empty()) {
        return {Kind::Unreadable, {}, std::move(why)};
    }
    return {Kind::Save, std::move(*bytes), {}};
}

// Moves the file to the first free set-aside name. A file that cannot be moved stays, and the
// error goes to the caller so that nothing writes over it.
void SetAside(GameDataFileSteps& steps, const fs::path& file, const std::string& reason) {
    const std::string first = file.string() + GameDataUtils::unreadableSuffix;
    std::error_code error;
    for (int copy = 1; copy <= mostUnreadableCopies; ++copy) {
        // The first copy takes the plain suffix and later ones a number: with that name taken, the
        // second try ends in ".2".
        const std::string aside = copy == 1 ? first : first + "." + std::to_string(copy);
        error = steps.RenameNoReplace(file, aside);
        if (!error) {
            MobileDebugView::LogError("GameDataUtils: cannot read " + file.string() + ": " + reason +
                                      "; moved to " + aside);
            return;
        }
        // A taken name is the one error worth another try; others would repeat under the next
        // name.
        if (error != std::errc::file_exists) {
            break;
        }
    }
    MobileDebugView::LogError("GameDataUtils: cannot read " + file.string() + ": " + reason +
                              "; could not move it aside (" + error.message() + "), so it stays");
    // Reached with an error still set, so this throws, also when all 1000 names were taken.
    Check(error, "cannot move aside", file);
}

// A second name for the current save, to become the save before once the new one is in place.
// Never the previous file itself: two names of one file would share any damage.
void KeepAside(GameDataFileSteps& steps, const SaveFiles& files, const std::string& stored) {
    // One left by a save that was stopped.
    Check(steps.Remove(files.nextPrevious), "cannot remove", files.nextPrevious);
    if (steps.Link(files.current, files.nextPrevious)) {
        // No second names on this file system: a copy, written the same way.
        WriteWhole(steps, files.nextPrevious, stored);
    }
}

} // namespace

// Prepares everything under temporary names before touching the current save: examine, write the
// new file, set the old one aside or link it, then rename. A failure before that rename throws. If
// the current file was unreadable, the previous save is left alone, as it may be the last good
// one.
void GameDataUtils::ReplaceSave(engine::Engine& engine, const fs::path& path, const std::string& stored,
                                const RecordReader& read) {
    const auto steps = StepsOf(engine);
    const SaveFiles files = FilesOf(path);
    fs::create_directories(path.parent_path());
    const auto& cache = Cache();
    const std::string* known = cache && cache->path == path.string() ? &cache->stored : nullptr;
    const Examined current = Examine(*steps, CipherKey(engine), files.current, read, known);

    // Both guards exist before the first write, so an exception at any later step removes the
    // unfinished files.
    Temporary next(*steps, files.next);
    Temporary nextPrevious(*steps, files.nextPrevious);
    WriteWhole(*steps, files.next, stored);
    if (current.kind == Examined::Kind::Unreadable) {
        SetAside(*steps, files.current, current.reason);
    } else if (current.kind == Examined::Kind::Save) {
        KeepAside(*steps, files, current.stored);
    }
    // The switch itself: whoever opens the path sees either the old save or the whole new one, not
    // a mixture.
    Check(steps->Rename(files.next, files.current), "cannot replace", files.current);
    next.Placed();
    // The new save is in place: from here on nothing fails the save.
    if (current.kind == Examined::Kind::Save) {
        // Done after the switch, so the older backup is not given up before the new save is in
        // place. The guard stays unmarked on purpose: after a successful rename it finds nothing
        // to remove, and after a failed one it clears the leftover.
        if (const std::error_code error = steps->Rename(files.nextPrevious, files.previous)) {
            MobileDebugView::LogError("GameDataUtils: saved " + files.current.string() +
                                      " but could not keep the save before it as " + files.previous.string() +
                                      " (" + error.message() + ")");
        }
    }
}

// Tries the current save, then the previous one, and returns the stored text still encrypted.
// Nothing is returned when neither file holds a save. Errors of the moment throw out of Examine,
// so a passing problem with the current file does not quietly load older progress.
std::optional<std::string> GameDataUtils::ReadSave(engine::Engine& engine, const fs::path& path,
                                                   const RecordReader& read) {
    const auto steps = StepsOf(engine);
    const SaveFiles files = FilesOf(path);
    for (const fs::path* file : {&files.current, &files.previous}) {
        Examined found = Examine(*steps, CipherKey(engine), *file, read, nullptr);
        if (found.kind == Examined::Kind::Save) {
            if (file == &files.previous) {
                MobileDebugView::LogError("GameDataUtils: no readable save at " + files.current.string() +
                                          "; loaded the one before it, from " + files.previous.string());
            }
            return std::move(found.stored);
        }
        if (found.kind == Examined::Kind::Unreadable) {
            // Moved away before going on, so the next ReplaceSave finds the name free; if the move
            // fails, this throws and the previous save is not tried.
            SetAside(*steps, *file, found.reason);
        }
    }
    return std::nullopt;
}

// Checks presence, not readability: this may be true while ReadSave still finds nothing it can
// load. The previous file counts because ReadSave can fall back to it.
bool GameDataUtils::GameDataFileExists(engine::Engine& engine, const std::string& profileID) {
    const SaveFiles files = FilesOf(ComputeDataPath(engine, profileID));
    return fs::is_regular_file(files.current) || fs::is_regular_file(files.previous);
}

// Deletes both saves of the profile; a missing one is no error. Copies that SetAside moved away
// keep their own names and stay.
void GameDataUtils::NukeGameData(engine::Engine& engine, const std::string& profileID) {
    const fs::path path = ComputeDataPath(engine, profileID);
    const auto steps = StepsOf(engine);
    const SaveFiles files = FilesOf(path);
    // The older save first, so that a stop in between never leaves it alone to load.
    Check(steps->Remove(files.previous), "cannot delete", files.previous);
    Check(steps->Remove(files.current), "cannot delete", files.current);
    // Dropped only if it belongs to this path, so another profile's entry survives and the deleted
    // data does not live on in memory.
    if (auto& cache = Cache(); cache && cache->path == path.string()) {
        cache.reset();
    }
}

} // namespace Havlora
