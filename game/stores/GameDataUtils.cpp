#include "game/stores/GameDataUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include <openssl/evp.h>

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace Havlora {

namespace fs = std::filesystem;

namespace {

constexpr int pbkdf2Iterations = 1000;
constexpr std::size_t saltLength = 13;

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
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            throw std::invalid_argument("GameDataUtils: clear text is not UTF-8");
        }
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
            if (i + 2 >= bytes.size() || unitAt(i + 2) < 0xDC00 || unitAt(i + 2) >= 0xE000) {
                return tl::unexpected(std::string("clear text has an unpaired UTF-16 surrogate"));
            }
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
    out.resize(static_cast<std::size_t>(written) - fill);
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Decoded RunCipher(const GameDataCipherKey& key, std::string_view input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(),
                                      key.iv.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("GameDataUtils: cannot set up AES-256-CBC");
    }
    std::string out(input.size() + 16, '\0');
    int length = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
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

void ThrowErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), "GameDataUtils: " + what + " " + path.string());
}

} // namespace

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
    if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") {
        throw std::invalid_argument("GameDataUtils: bad profile id text \"" + id + "\"");
    }
    std::string folder = engine.Settings().GetString(dataPathKey);
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = home != nullptr && *home != '\0' ? (fs::path(home) / ".local" / "share" / "Tovix").string()
                                                  : (fs::temp_directory_path() / "Tovix").string();
    }
    return folder + "/" + id;
}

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
        GameDataCipherKey key = GameDataCipherKey::Derive(password, salt);
        last = Derived{std::move(password), std::move(salt), key};
    }
    return last->key;
}

std::string GameDataUtils::Encrypt(const GameDataCipherKey& key, std::string_view clearText) {
    return EncodeBase64(*RunCipher(key, Utf8ToUtf16Le(clearText), true));
}

tl::expected<std::string, std::string> GameDataUtils::TryDecrypt(const GameDataCipherKey& key,
                                                                 std::string_view storedText) {
    return DecodeBase64(storedText)
        .and_then([&key](const std::string& bytes) { return RunCipher(key, bytes, false); })
        .and_then([](const std::string& bytes) { return Utf16LeToUtf8(bytes); });
}

std::string GameDataUtils::Decrypt(const GameDataCipherKey& key, std::string_view storedText) {
    auto clearText = TryDecrypt(key, storedText);
    if (!clearText) {
        throw GameDataFormatError(clearText.error());
    }
    return std::move(*clearText);
}

std::optional<GameDataUtils::CacheEntry>& GameDataUtils::Cache() {
    static std::optional<CacheEntry> lastLoadingData;
    return lastLoadingData;
}

void GameDataUtils::WriteStoredText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowErrno("cannot create", temporary);
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = error;
            ThrowErrno("cannot write", temporary);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        ThrowErrno("cannot flush", temporary);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        ThrowErrno("cannot replace", path);
    }
}

std::optional<std::string> GameDataUtils::ReadClearText(engine::Engine& engine, const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        ThrowErrno("cannot read", path);
    }
    file.close();
    auto clearText = TryDecrypt(CipherKey(engine), stored);
    if (!clearText) {
        SetAside(path, clearText.error());
        return std::nullopt;
    }
    return std::move(*clearText);
}

void GameDataUtils::SetAside(const fs::path& path, const std::string& reason) {
    const fs::path aside = path.string() + unreadableSuffix;
    std::error_code error;
    fs::rename(path, aside, error);
    MobileDebugView::LogError(
        "GameDataUtils: cannot read " + path.string() + ": " + reason +
        (error ? "; could not move it aside: " + error.message() : "; moved to " + aside.string()));
}

bool GameDataUtils::GameDataFileExists(engine::Engine& engine, const std::string& profileID) {
    return fs::is_regular_file(ComputeDataPath(engine, profileID));
}

void GameDataUtils::NukeGameData(engine::Engine& engine, const std::string& profileID) {
    const fs::path path = ComputeDataPath(engine, profileID);
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        throw std::system_error(error, "GameDataUtils: cannot delete " + path.string());
    }
    if (auto& cache = Cache(); cache && cache->path == path.string()) {
        cache.reset();
    }
}

} // namespace Havlora
