/*
 * Scrambles a path and restores it with one and the same operation: exclusive-or with a key made
 * from a type's name. Both directions build the key alike, so they must be given the same key
 * type; a different one yields wrong characters, not an error.
 */
#include "bridge/camera/ObfuscatedPath.h"

#include "core/utils/TypeName.h"

namespace Havlora {

namespace {

// An empty key leaves the characters as they are.
std::uint8_t Combine(unsigned char character, const std::string& key, std::size_t index) {
    const auto k = key.empty() ? 0u : static_cast<unsigned char>(key[index]);
    return static_cast<std::uint8_t>((character ^ k) & 0xFFu);
}

} // namespace

std::string ObfuscatedPath::RepeatedKey(std::string_view name, std::size_t target) {
    if (name.empty()) {
        return {};
    }
    std::string key;
    // The extra copy covers the remainder: a 5-character name and a target of 12 give 3 copies, 15
    // characters, so key[index] stays in range.
    const std::size_t copies = target / name.size() + 1;
    key.reserve(copies * name.size());
    for (std::size_t i = 0; i < copies; ++i) {
        key += name;
    }
    return key;
}

// Renaming the key type or moving it to another namespace changes the key, and paths already
// stored no longer read back.
std::string ObfuscatedPath::KeyName(const std::type_info& keyType) {
    return TovixCore::DemangledName(keyType);
}

ObfuscatedPath ObfuscatedPath::ObfuscatePath(std::string_view clearPath, const std::type_info& keyType) {
    const std::string key = RepeatedKey(KeyName(keyType), clearPath.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(clearPath.size());
    for (std::size_t i = 0; i < clearPath.size(); ++i) {
        bytes.push_back(Combine(static_cast<unsigned char>(clearPath[i]), key, i));
    }
    return ObfuscatedPath(std::move(bytes));
}

std::string ObfuscatedPath::GetClearPath(const std::type_info& keyType) const {
    const std::string key = RepeatedKey(KeyName(keyType), path.size());
    std::string clear;
    clear.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        clear.push_back(static_cast<char>(Combine(path[i], key, i)));
    }
    return clear;
}

} // namespace Havlora
