#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Havlora {

// A required value that is missing or empty.
class ArgumentNullError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The parts of a backend picture URL that identify the picture, and the disk cache file name
// made from them.
class CachedPicFileName {
public:
    // Raises ArgumentNullError for an empty profile ID or no opaque IDs.
    CachedPicFileName(std::string profileID, std::vector<std::string> opaqueIDs);

    const std::string& ProfileID() const { return profileID_; }
    const std::vector<std::string>& OpaqueIDs() const { return opaqueIDs_; }

    // profileID, separator1, then the opaque IDs joined by separator2. An ID holding either
    // separator throws std::invalid_argument: the text could be read back as other IDs.
    std::string Serialize(char separator1, char separator2) const;
    // Exactly one separator1 is required (std::invalid_argument otherwise).
    static CachedPicFileName FromSerialized(const std::string& serialized, char separator1, char separator2);

    friend bool operator==(const CachedPicFileName&, const CachedPicFileName&) = default;

private:
    std::string profileID_;
    std::vector<std::string> opaqueIDs_;
};

} // namespace Havlora
