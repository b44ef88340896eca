/*
 * Decides whether a URL names a backend picture and derives its IDs and cache name. TryParse
 * compares the URL's origin with the configured ones and then matches the path by its segments;
 * the constructor goes through TryParse too and turns a refusal into an exception. One flag
 * records which shape matched. The ID getters rely on that flag and on the segment checks having
 * passed, so they index without testing again.
 */
#include "bridge/pictures/BackendPictureURI.h"

#include <openssl/evp.h>

#include "engine/settings/SettingsStore.h"

namespace Havlora {

namespace {

// Makes a written default port equal to an omitted one: https with ":443" and https without a port
// both give 443. Other schemes without a port give -1, so two of them still compare equal.
int EffectivePort(const Uri& uri) {
    if (uri.Port().has_value()) {
        return *uri.Port();
    }
    if (uri.Scheme() == "http") {
        return 80;
    }
    if (uri.Scheme() == "https") {
        return 443;
    }
    return -1;
}

// Scheme, host and port equal to the configured origin's; a host that merely contains the
// configured name is another host.
bool FromOrigin(const Uri& uri, const std::string& origin) {
    if (origin.empty() || !uri.IsAbsoluteUri()) {
        return false;
    }
    const Uri expected(origin);
    // The configured text is checked as well: a setting that is no absolute URI, or has no host,
    // matches nothing.
    if (!expected.IsAbsoluteUri() || expected.Host().empty()) {
        return false;
    }
    return uri.Scheme() == expected.Scheme() && uri.Host() == expected.Host() &&
           EffectivePort(uri) == EffectivePort(expected);
}

// Strips one ending at most: "b/" gives "b" and "c.jpg" gives "c". A segment that is just ".jpg"
// gives an empty ID, which IsSafeNamePart refuses.
std::string OpaqueID(const std::string& segment) {
    if (segment.ends_with('/')) {
        return segment.substr(0, segment.size() - 1);
    }
    if (segment.ends_with(".jpg")) {
        return segment.substr(0, segment.size() - 4);
    }
    return segment;
}

// Cache file names are made of these parts only, so no URL can name a file outside the cache
// folder or an odd one inside it.
bool IsSafeNamePart(const std::string& part) {
    // "." and ".." consist of allowed characters, so the loop below would let them through.
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    for (const char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The profile segment is followed by others and so ends in "/", which is cut before the test. The
// caller must have checked the segment count, as the index is used unchecked.
bool HasSafeIDs(const std::vector<std::string>& segments, std::size_t profileIndex) {
    if (!IsSafeNamePart(segments[profileIndex].substr(0, segments[profileIndex].size() - 1))) {
        return false;
    }
    for (std::size_t i = profileIndex + 1; i < segments.size(); ++i) {
        if (!IsSafeNamePart(OpaqueID(segments[i]))) {
            return false;
        }
    }
    return true;
}

// Scheme, host, port and path only: a user name, a query or a fragment is no part of either shape.
bool HasOnlyOriginAndPath(const Uri& uri) {
    return uri.UserInfo().empty() && !uri.Query().has_value() && !uri.Fragment().has_value();
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("BackendPictureURI: SHA-256 is not available");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first: 0xAF gives "a", then "f". The 32 bytes of a SHA-256 digest
        // thus become 64 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

} // namespace

BackendPictureHosts BackendPictureHosts::FromSettings(const engine::SettingsStore& settings) {
    return BackendPictureHosts{settings.GetString(publicHostKey), settings.GetString(backendHostKey)};
}

bool BackendPictureURI::IsPublicBucketURL(const Uri& uri, const BackendPictureHosts& hosts) {
    if (!FromOrigin(uri, hosts.publicOrigin) || !HasOnlyOriginAndPath(uri)) {
        return false;
    }
    const auto segments = uri.Segments();
    return segments.size() == 4 && segments[1] == "profile_pictures/" && HasSafeIDs(segments, 2);
}

bool BackendPictureURI::IsV2PrivateBucketURL(const Uri& uri, const BackendPictureHosts& hosts) {
    if (!FromOrigin(uri, hosts.backendOrigin) || !HasOnlyOriginAndPath(uri)) {
        return false;
    }
    const auto segments = uri.Segments();
    // The eight segments are "/", the three fixed ones, the profile at index 4 and three opaque
    // IDs.
    return segments.size() == 8 && segments[1] == "v2/" && segments[2] == "accounts/" &&
           segments[3] == "picture/" && HasSafeIDs(segments, 4);
}

BackendPictureURI::BackendPictureURI(const std::optional<Uri>& uri, const BackendPictureHosts& hosts)
    : uri_("") {
    if (!uri.has_value()) {
        throw ArgumentNullError("BackendPictureURI: uri is none");
    }
    if (!uri->IsAbsoluteUri()) {
        throw UriFormatError("BackendPictureURI: '" + uri->OriginalString() + "' is not an absolute URI");
    }
    // Both cases tested above would also fail in here; testing them first gives the caller the
    // more precise exception type.
    auto accepted = TryParse(*uri, hosts);
    if (!accepted.has_value()) {
        throw std::invalid_argument("BackendPictureURI: '" + uri->AbsoluteUri() +
                                    "' is not a backend picture URL");
    }
    *this = std::move(*accepted);
}

std::optional<BackendPictureURI> BackendPictureURI::TryParse(const Uri& uri,
                                                             const BackendPictureHosts& hosts) {
    if (!uri.IsAbsoluteUri()) {
        return std::nullopt;
    }
    // The checks run on the very text that will be fetched, read back, so nothing that was
    // checked can differ from what the downloader is given.
    BackendPictureURI picture;
    picture.url_ = uri.AbsoluteUri();
    picture.uri_ = Uri(picture.url_);
    if (IsPublicBucketURL(picture.uri_, hosts)) {
        picture.isFromPublicBucket_ = true;
    } else if (!IsV2PrivateBucketURL(picture.uri_, hosts)) {
        // The flag stays false for an accepted private URL, and profileIDIndex reads that as the
        // longer shape.
        return std::nullopt;
    }
    return picture;
}

std::string BackendPictureURI::GetProfileID() const {
    const auto segment = uri_.Segments()[static_cast<std::size_t>(profileIDIndex())];
    return segment.substr(0, segment.size() - 1);
}

std::vector<std::string> BackendPictureURI::GetOpaqueIDs() const {
    const auto segments = uri_.Segments();
    std::vector<std::string> ids;
    for (auto i = static_cast<std::size_t>(profileIDIndex()) + 1; i < segments.size(); ++i) {
        ids.push_back(OpaqueID(segments[i]));
    }
    return ids;
}

CachedPicFileName BackendPictureURI::AsCachedPicFileName() const {
    return CachedPicFileName(GetProfileID(), GetOpaqueIDs());
}

std::string BackendPictureURI::CacheFileName() const {
    // Hashes the whole URL rather than the IDs: URLs ending in "x" and "x.jpg" give the same
    // opaque ID but different file names.
    return Sha256Hex(url_);
}

} // namespace Havlora
