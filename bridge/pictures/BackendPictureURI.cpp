#include "bridge/pictures/BackendPictureURI.h"

#include "engine/settings/SettingsStore.h"

namespace Havlora {

namespace {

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
    if (!expected.IsAbsoluteUri() || expected.Host().empty()) {
        return false;
    }
    return uri.Scheme() == expected.Scheme() && uri.Host() == expected.Host() &&
           EffectivePort(uri) == EffectivePort(expected);
}

std::string OpaqueID(const std::string& segment) {
    if (segment.ends_with('/')) {
        return segment.substr(0, segment.size() - 1);
    }
    if (segment.find(".jpg") != std::string::npos) {
        return segment.substr(0, segment.size() - 4);
    }
    return segment;
}

// Cache file names are made of these parts only, so no URL can name a file outside the cache
// folder or an odd one inside it.
bool IsSafeNamePart(const std::string& part) {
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

} // namespace

BackendPictureHosts BackendPictureHosts::FromSettings(const engine::SettingsStore& settings) {
    return BackendPictureHosts{settings.GetString(publicHostKey), settings.GetString(backendHostKey)};
}

bool BackendPictureURI::IsPublicBucketURL(const Uri& uri, const BackendPictureHosts& hosts) {
    if (!FromOrigin(uri, hosts.publicOrigin)) {
        return false;
    }
    const auto segments = uri.Segments();
    return segments.size() == 4 && segments[1] == "profile_pictures/" && HasSafeIDs(segments, 2);
}

bool BackendPictureURI::IsV2PrivateBucketURL(const Uri& uri, const BackendPictureHosts& hosts) {
    if (!FromOrigin(uri, hosts.backendOrigin)) {
        return false;
    }
    const auto segments = uri.Segments();
    return segments.size() == 8 && segments[1] == "v2/" && segments[2] == "accounts/" &&
           segments[3] == "picture/" && HasSafeIDs(segments, 4);
}

BackendPictureURI::BackendPictureURI(const std::optional<Uri>& uri, const BackendPictureHosts& hosts)
    : uri_(uri.value_or(Uri(""))) {
    if (!uri.has_value()) {
        throw ArgumentNullError("BackendPictureURI: uri is none");
    }
    if (!uri->IsAbsoluteUri()) {
        throw UriFormatError("BackendPictureURI: '" + uri->OriginalString() + "' is not an absolute URI");
    }
    if (IsPublicBucketURL(*uri, hosts)) {
        isFromPublicBucket_ = true;
    } else if (!IsV2PrivateBucketURL(*uri, hosts)) {
        throw std::invalid_argument("BackendPictureURI: '" + uri->AbsoluteUri() +
                                    "' is not a backend picture URL");
    }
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

} // namespace Havlora
