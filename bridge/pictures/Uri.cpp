/*
 * Turns text into checked, normalised parts and back. The constructor sends the text through
 * BreaksProjectRules and uriparser (Parsed), removes dot segments (Resolved) and copies the pieces
 * into Parts (Extract); a failure on the way leaves a Uri that is not absolute and just keeps its
 * text. Compose is the way back, used by AbsoluteUri, Resolve and ComparisonKey. Parsed and
 * Resolved hold ranges into the source text, which has to stay alive until Extract has copied
 * them.
 */
#include "bridge/pictures/Uri.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <utility>

#include <uriparser/Uri.h>

namespace {

std::string Lower(std::string text) {
    for (auto& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// What the project refuses on top of RFC 3986: text a C string or a lenient parser downstream
// would read differently (a NUL ends it early, a backslash becomes a slash), and text too long
// to be a picture address.
bool BreaksProjectRules(const std::string& text) {
    if (text.size() > Uri::maxLength) {
        return true;
    }
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // 0x20 and below are the control characters and the space, 0x7F is DEL; bytes from 0x80 up
        // are left to the parser.
        if (c <= 0x20 || c == 0x7F || c == '\\') {
            return true;
        }
    }
    return false;
}

std::string Text(const UriTextRangeA& range) {
    return range.first == nullptr ? std::string() : std::string(range.first, range.afterLast);
}

// Keeps an absent part distinct from an empty one: "/a" has no query, "/a?" has an empty one.
std::optional<std::string> OptionalText(const UriTextRangeA& range) {
    if (range.first == nullptr) {
        return std::nullopt;
    }
    return Text(range);
}

// One parsed reference; its ranges point into the text, which must outlive it.
class Parsed {
public:
    explicit Parsed(const std::string& text) {
        const char* error = nullptr;
        // The rules come first, so refused text never reaches the parser; uri_ then stays zeroed
        // and the destructor has nothing to free.
        ok_ = !BreaksProjectRules(text) &&
              uriParseSingleUriExA(&uri_, text.data(), text.data() + text.size(), &error) == URI_SUCCESS;
    }
    // A copy would free the same uriparser members a second time.
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
    // uriparser leaves the members freeable after a failed parse too.
    ~Parsed() { uriFreeUriMembersA(&uri_); }

    bool Ok() const { return ok_; }
    const UriUriA& Get() const { return uri_; }

private:
    UriUriA uri_{};
    bool ok_ = false;
};

// A reference resolved against a base; ranges point into both.
class Resolved {
public:
    Resolved(const UriUriA& reference, const UriUriA& base) {
        // Strict resolution keeps a reference's own scheme even when it equals the base's; the
        // constructor, which resolves a URI against itself, needs that.
        ok_ = uriAddBaseUriExA(&uri_, &reference, &base, URI_RESOLVE_STRICTLY) == URI_SUCCESS;
    }
    Resolved(const Resolved&) = delete;
    Resolved& operator=(const Resolved&) = delete;
    ~Resolved() {
        if (ok_) {
            uriFreeUriMembersA(&uri_);
        }
    }

    bool Ok() const { return ok_; }
    const UriUriA& Get() const { return uri_; }

private:
    UriUriA uri_{};
    bool ok_ = false;
};

// None when the port is out of range.
std::optional<Uri::Parts> Extract(const UriUriA& uri) {
    Uri::Parts parts;
    parts.scheme = Lower(Text(uri.scheme));
    parts.hasAuthority = uri.hostText.first != nullptr;
    if (parts.hasAuthority) {
        parts.userInfo = Text(uri.userInfo);
        parts.host = Lower(Text(uri.hostText));
        // uriparser leaves the brackets out of such a host; without them "[::1]:80" would be put
        // back together as "::1:80".
        if (uri.hostData.ip6 != nullptr || uri.hostData.ipFuture.first != nullptr) {
            parts.host = "[" + parts.host + "]";
        }
        const std::string port = Text(uri.portText);
        // A colon without digits counts as no port. Otherwise the whole text must be a number up
        // to 65535: "080" gives 80, while "65536" makes Extract return none.
        if (!port.empty()) {
            int value = 0;
            const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
            if (error != std::errc() || end != port.data() + port.size() || value > 65535) {
                return std::nullopt;
            }
            parts.port = value;
        }
    }
    // uriparser sets absolutePath only for a URI without a host, so this slash and the loop's
    // leading one never meet. Without a host, "/a/b" grows as "/", "/a", "/a/b"; with one, the
    // loop adds both slashes.
    if (uri.absolutePath) {
        parts.path = "/";
    }
    for (const UriPathSegmentA* segment = uri.pathHead; segment != nullptr; segment = segment->next) {
        if (segment != uri.pathHead || parts.hasAuthority) {
            parts.path += '/';
        }
        parts.path.append(segment->text.first, segment->text.afterLast);
    }
    if (parts.hasAuthority && parts.path.empty()) {
        parts.path = "/";
    }
    parts.query = OptionalText(uri.query);
    parts.fragment = OptionalText(uri.fragment);
    return parts;
}

std::string Compose(const Uri::Parts& parts) {
    std::string out = parts.scheme + ":";
    if (parts.hasAuthority) {
        out += "//";
        if (!parts.userInfo.empty()) {
            out += parts.userInfo + "@";
        }
        out += parts.host;
        if (parts.port.has_value()) {
            out += ":" + std::to_string(*parts.port);
        }
    } else if (parts.path.starts_with("//")) {
        // Would read back as an authority (RFC 3986, section 5.3).
        out += "/.";
    }
    out += parts.path;
    if (parts.query.has_value()) {
        out += "?" + *parts.query;
    }
    if (parts.fragment.has_value()) {
        out += "#" + *parts.fragment;
    }
    return out;
}

int HexValue(char c) {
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
}

} // namespace

// text_ is in place before parsing because the parsed ranges point into it. absolute_ is set only
// after the last check, so each early return leaves the accessors of the parts throwing.
Uri::Uri(std::string text) : text_(std::move(text)) {
    const Parsed parsed(text_);
    if (!parsed.Ok()) {
        return;
    }
    if (parsed.Get().scheme.first == nullptr) {
        // A relative reference keeps its text; its port must still be one.
        wellFormed_ = Extract(parsed.Get()).has_value();
        return;
    }
    // A reference with a scheme resolves to itself with its dot segments removed (RFC 3986,
    // section 5.2.2), which is the normalisation wanted here and no more.
    const Resolved normalised(parsed.Get(), parsed.Get());
    if (!normalised.Ok()) {
        return;
    }
    auto parts = Extract(normalised.Get());
    if (!parts.has_value()) {
        return;
    }
    parts_ = std::move(*parts);
    wellFormed_ = true;
    absolute_ = true;
}

Uri Uri::FromFilePath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text = "file://";
    if (path.empty() || path[0] != '/') {
        text += "/";
    }
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            text += ch;
        } else {
            text += '%';
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    return Uri(std::move(text));
}

void Uri::RequireAbsolute() const {
    if (!absolute_) {
        throw std::logic_error("This operation is not supported for a relative URI: " + text_);
    }
}

const std::string& Uri::Scheme() const {
    RequireAbsolute();
    return parts_.scheme;
}

const std::string& Uri::Host() const {
    RequireAbsolute();
    return parts_.host;
}

std::optional<int> Uri::Port() const {
    RequireAbsolute();
    return parts_.port;
}

const std::string& Uri::UserInfo() const {
    RequireAbsolute();
    return parts_.userInfo;
}

const std::optional<std::string>& Uri::Query() const {
    RequireAbsolute();
    return parts_.query;
}

const std::optional<std::string>& Uri::Fragment() const {
    RequireAbsolute();
    return parts_.fragment;
}

const std::string& Uri::AbsolutePath() const {
    RequireAbsolute();
    return parts_.path;
}

std::string Uri::AbsoluteUri() const {
    RequireAbsolute();
    return Compose(parts_);
}

std::string Uri::LocalPath() const {
    const std::string& path = AbsolutePath();
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The bound requires both digits to exist, so an incomplete escape is copied unchanged.
        // The output is not scanned again: "%2541" becomes "%41", not "A".
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

// Escapes stay encoded here. A path ending in "/" gives no empty last segment: "/a/" gives "/" and
// "a/".
std::vector<std::string> Uri::Segments() const {
    const std::string& path = AbsolutePath();
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start < path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash + 1;
        segments.push_back(path.substr(start, end - start));
        start = end;
    }
    return segments;
}

Uri Uri::Resolve(const std::string& reference) const {
    RequireAbsolute();
    const Parsed ref(reference);
    if (!ref.Ok()) {
        throw std::invalid_argument("Uri::Resolve: '" + reference + "' is not a URI reference");
    }
    // A named string, because base and resolved point into it until Extract has copied the parts.
    const std::string baseText = AbsoluteUri();
    const Parsed base(baseText);
    const Resolved resolved(ref.Get(), base.Get());
    if (!base.Ok() || !resolved.Ok()) {
        throw std::invalid_argument("Uri::Resolve: '" + reference + "' cannot be resolved against " +
                                    baseText);
    }
    const auto parts = Extract(resolved.Get());
    if (!parts.has_value()) {
        throw std::invalid_argument("Uri::Resolve: '" + reference + "' has a port out of range");
    }
    // The composed text goes through the constructor again, so a result longer than maxLength
    // comes back not absolute instead of throwing.
    return Uri(Compose(*parts));
}

std::string Uri::MakeRelative(const Uri& target) const {
    RequireAbsolute();
    if (!target.absolute_ || target.parts_.scheme != parts_.scheme || target.parts_.host != parts_.host ||
        target.parts_.port != parts_.port || target.parts_.userInfo != parts_.userInfo ||
        target.parts_.hasAuthority != parts_.hasAuthority) {
        return target.text_;
    }
    const std::string& path = parts_.path;
    const std::string& targetPath = target.parts_.path;
    // A path without a leading "/" cannot be reached from another by a relative reference.
    if (!path.starts_with('/') || !targetPath.starts_with('/')) {
        return target.text_;
    }
    // Common directory prefix, then one "../" for every further directory of the base.
    std::size_t common = 0;
    // common moves only past a shared "/", so a half-matching name is not cut. From "/a/b/c" to
    // "/a/d" it ends at 3; the base's remaining "b/c" holds one "/", which gives "../", and the
    // result is "../d".
    for (std::size_t i = 0; i < path.size() && i < targetPath.size() && path[i] == targetPath[i]; ++i) {
        if (path[i] == '/') {
            common = i + 1;
        }
    }
    std::string out;
    for (std::size_t i = common; i < path.size(); ++i) {
        if (path[i] == '/') {
            out += "../";
        }
    }
    out += targetPath.substr(common);
    // An empty path, one starting with "/" or a first segment with ":" would mean something
    // else as a reference.
    const auto firstSlash = out.find('/');
    // From "/a/b", the target "/a/" leaves an empty path, which would mean "/a/b" itself; "./"
    // names the directory. "/a/x:y" becomes "./x:y", as "x" would be read as a scheme.
    if (out.empty() || out[0] == '/' || out.substr(0, firstSlash).find(':') != std::string::npos) {
        out.insert(0, "./");
    }
    // The path is not empty by now, so a target without a query does not take over the base's.
    if (target.parts_.query.has_value()) {
        out += "?" + *target.parts_.query;
    }
    if (target.parts_.fragment.has_value()) {
        out += "#" + *target.parts_.fragment;
    }
    return out;
}

// The prefixes keep a relative URI from equalling an absolute one with the same text.
std::string Uri::ComparisonKey() const {
    if (!absolute_) {
        return "r:" + text_;
    }
    // The fragment does not name another resource.
    Parts withoutFragment = parts_;
    withoutFragment.fragment.reset();
    return "a:" + Compose(withoutFragment);
}

std::size_t Uri::Hash() const {
    return std::hash<std::string>{}(ComparisonKey());
}
