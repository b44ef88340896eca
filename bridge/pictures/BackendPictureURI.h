#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/pictures/CachedPicFileName.h"
#include "bridge/pictures/Uri.h"

namespace engine {
class SettingsStore;
}

namespace Havlora {

// A URI that is not absolute where an absolute one is required.
class UriFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Where the backend keeps pictures: the public content-delivery origin and the backend's own,
// each as "scheme://host" (with ":port" when not the scheme's default). An empty origin
// accepts nothing.
struct BackendPictureHosts {
    static constexpr const char* publicHostKey = "BackendPicturesPublicHost";
    static constexpr const char* backendHostKey = "BackendPicturesBackendHost";

    std::string publicOrigin;
    std::string backendOrigin;

    static BackendPictureHosts FromSettings(const engine::SettingsStore& settings);
};

// A URL of a picture stored by the backend, in one of its two path shapes: scheme, host, port
// and path only.
class BackendPictureURI {
public:
    // ArgumentNullError for none, UriFormatError when not absolute, std::invalid_argument when
    // of neither shape.
    BackendPictureURI(const std::optional<Uri>& uri, const BackendPictureHosts& hosts);
    // None when the URI is not absolute or of neither shape.
    static std::optional<BackendPictureURI> TryParse(const Uri& uri, const BackendPictureHosts& hosts);

    // "/profile_pictures/<profile>/<file>" on the public origin.
    static bool IsPublicBucketURL(const Uri& uri, const BackendPictureHosts& hosts);
    // "/v2/accounts/picture/<profile>/<a>/<b>/<c>" on the backend origin.
    static bool IsV2PrivateBucketURL(const Uri& uri, const BackendPictureHosts& hosts);

    const Uri& GetUri() const { return uri_; }
    // The text that was checked, to be handed to the downloader as it is.
    const std::string& Url() const { return url_; }
    bool IsFromPublicBucket() const { return isFromPublicBucket_; }
    int profileIDIndex() const { return isFromPublicBucket_ ? 2 : 4; }
    std::string GetProfileID() const;
    std::vector<std::string> GetOpaqueIDs() const;
    CachedPicFileName AsCachedPicFileName() const;
    // The disk cache file name: the SHA-256 of the URL in lower-case hex, so two URLs never
    // share a file, whatever their IDs hold, and the name is a plain 64-byte one.
    std::string CacheFileName() const;

private:
    BackendPictureURI() : uri_("") {}

    Uri uri_;
    std::string url_;
    bool isFromPublicBucket_ = false;
};

} // namespace Havlora
