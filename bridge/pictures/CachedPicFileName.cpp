/*
 * Holds a profile ID with its opaque IDs and converts them to and from one line of text. The
 * constructor refuses empty parts, and FromSerialized builds its result through it, so text that
 * is read back obeys the same rule. Reading back needs the two separators used for writing.
 */
#include "bridge/pictures/CachedPicFileName.h"

#include <algorithm>
#include <utility>

namespace Havlora {

namespace {

// Keeps empty parts and returns at least one: "a_b" split at "_" gives "a" and "b", "a_" gives "a"
// and an empty part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

} // namespace

CachedPicFileName::CachedPicFileName(std::string profileID, std::vector<std::string> opaqueIDs)
    : profileID_(std::move(profileID)), opaqueIDs_(std::move(opaqueIDs)) {
    if (profileID_.empty()) {
        throw ArgumentNullError("CachedPicFileName: profileID is empty");
    }
    if (opaqueIDs_.empty()) {
        throw ArgumentNullError("CachedPicFileName: opaqueIDs is empty");
    }
}

std::string CachedPicFileName::Serialize(char separator1, char separator2) const {
    const auto holdsSeparator = [&](const std::string& id) {
        return id.find(separator1) != std::string::npos || id.find(separator2) != std::string::npos;
    };
    // With "_" as separator2, the single ID "a_b" would otherwise come back as two IDs, "a" and
    // "b".
    if (holdsSeparator(profileID_) || std::any_of(opaqueIDs_.begin(), opaqueIDs_.end(), holdsSeparator)) {
        throw std::invalid_argument("CachedPicFileName: an ID of profile '" + profileID_ +
                                    "' holds a separator, so the name could be read back as other IDs");
    }
    std::string out = profileID_;
    out += separator1;
    for (std::size_t i = 0; i < opaqueIDs_.size(); ++i) {
        if (i != 0) {
            out += separator2;
        }
        out += opaqueIDs_[i];
    }
    return out;
}

CachedPicFileName CachedPicFileName::FromSerialized(const std::string& serialized, char separator1,
                                                    char separator2) {
    auto parts = SplitAt(serialized, separator1);
    if (parts.size() != 2) {
        throw std::invalid_argument("CachedPicFileName: '" + serialized +
                                    "' does not have exactly two parts");
    }
    // With "-" and "_", "p-a_b" gives the profile "p" and the IDs "a" and "b".
    return CachedPicFileName(std::move(parts[0]), SplitAt(parts[1], separator2));
}

} // namespace Havlora
