#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/json/Json.h"

namespace Havlora {

// A resource path kept scrambled in configuration, so the asset's name does not read in clear.
// The key is the full name of a key type, repeated to cover the path; each byte is a path
// character combined with the key character at the same position by exclusive-or.
class ObfuscatedPath {
public:
    ObfuscatedPath() = default;
    explicit ObfuscatedPath(std::vector<std::uint8_t> bytes) : path(std::move(bytes)) {}

    const std::vector<std::uint8_t>& Path() const { return path; }

    // The key text for `target` characters: the name repeated target / length + 1 times, so it is
    // longer than the target; an empty name gives an empty key.
    static std::string RepeatedKey(std::string_view name, std::size_t target);
    // The full name of the key type, as the key is made of.
    static std::string KeyName(const std::type_info& keyType);

    static ObfuscatedPath ObfuscatePath(std::string_view clearPath, const std::type_info& keyType);
    std::string GetClearPath(const std::type_info& keyType) const;

    // Kept as stored: one byte per character.
    std::vector<std::uint8_t> path;

    friend bool operator==(const ObfuscatedPath&, const ObfuscatedPath&) = default;
};

TOVIX_JSON_RECORD(ObfuscatedPath, path)

} // namespace Havlora
