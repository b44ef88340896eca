#include "bridge/pictures/Uri.h"

#include <cctype>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

std::string Lower(std::string text) {
    for (auto& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool IsScheme(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// RFC 3986, section 5.2.4.
std::string RemoveDotSegments(std::string input) {
    std::string output;
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.erase(0, 3);
        } else if (input.starts_with("./")) {
            input.erase(0, 2);
        } else if (input.starts_with("/./")) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            input = input.size() == 3 ? "/" : input.substr(3);
            const auto last = output.rfind('/');
            output.erase(last == std::string::npos ? 0 : last);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            const auto next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output;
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

struct Parts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// The generic split of RFC 3986, appendix B.
Parts Split(const std::string& text) {
    Parts parts;
    std::size_t pos = 0;
    const auto colon = text.find(':');
    const auto stop = text.find_first_of("/?#");
    if (colon != std::string::npos && (stop == std::string::npos || colon < stop) &&
        IsScheme(text.substr(0, colon))) {
        parts.scheme = text.substr(0, colon);
        pos = colon + 1;
    }
    if (text.compare(pos, 2, "//") == 0) {
        const auto end = text.find_first_of("/?#", pos + 2);
        parts.authority = text.substr(pos + 2, end == std::string::npos ? std::string::npos : end - pos - 2);
        pos = end == std::string::npos ? text.size() : end;
    }
    const auto pathEnd = text.find_first_of("?#", pos);
    parts.path = text.substr(pos, pathEnd == std::string::npos ? std::string::npos : pathEnd - pos);
    pos = pathEnd == std::string::npos ? text.size() : pathEnd;
    if (pos < text.size() && text[pos] == '?') {
        const auto end = text.find('#', pos);
        parts.query = text.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        pos = end == std::string::npos ? text.size() : end;
    }
    if (pos < text.size() && text[pos] == '#') {
        parts.fragment = text.substr(pos + 1);
    }
    return parts;
}

std::string Merge(bool baseHasAuthority, const std::string& basePath, const std::string& reference) {
    if (baseHasAuthority && basePath.empty()) {
        return "/" + reference;
    }
    const auto last = basePath.rfind('/');
    return last == std::string::npos ? reference : basePath.substr(0, last + 1) + reference;
}

} // namespace

Uri::Uri(std::string text) : text_(std::move(text)) {
    const Parts parts = Split(text_);
    absolute_ = parts.scheme.has_value();
    if (!absolute_) {
        return;
    }
    scheme_ = Lower(*parts.scheme);
    hasAuthority_ = parts.authority.has_value();
    if (hasAuthority_) {
        std::string authority = *parts.authority;
        const auto at = authority.rfind('@');
        if (at != std::string::npos) {
            userInfo_ = authority.substr(0, at);
            authority.erase(0, at + 1);
        }
        const auto close = authority.rfind(']');
        const auto portColon = authority.rfind(':');
        if (portColon != std::string::npos && (close == std::string::npos || portColon > close)) {
            const std::string digits = authority.substr(portColon + 1);
            authority.erase(portColon);
            if (!digits.empty() && digits.size() <= 5 &&
                digits.find_first_not_of("0123456789") == std::string::npos) {
                port_ = std::stoi(digits);
            } else if (!digits.empty()) {
                // Not a port: keep the text in the host so it can never match a configured one.
                authority += ":" + digits;
            }
        }
        host_ = Lower(authority);
    }
    path_ = hasAuthority_ ? RemoveDotSegments(parts.path) : parts.path;
    if (hasAuthority_ && path_.empty()) {
        path_ = "/";
    }
    query_ = parts.query;
    fragment_ = parts.fragment;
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
    return scheme_;
}

const std::string& Uri::Host() const {
    RequireAbsolute();
    return host_;
}

std::optional<int> Uri::Port() const {
    RequireAbsolute();
    return port_;
}

const std::string& Uri::AbsolutePath() const {
    RequireAbsolute();
    return path_;
}

std::string Uri::AbsoluteUri() const {
    RequireAbsolute();
    std::string out = scheme_ + ":";
    if (hasAuthority_) {
        out += "//";
        if (!userInfo_.empty()) {
            out += userInfo_ + "@";
        }
        out += host_;
        if (port_.has_value()) {
            out += ":" + std::to_string(*port_);
        }
    }
    out += path_;
    if (query_.has_value()) {
        out += "?" + *query_;
    }
    if (fragment_.has_value()) {
        out += "#" + *fragment_;
    }
    return out;
}

std::string Uri::LocalPath() const {
    const std::string& path = AbsolutePath();
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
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
    const Parts ref = Split(reference);
    if (ref.scheme.has_value()) {
        return Uri(reference);
    }
    std::string authority;
    if (hasAuthority_) {
        authority = "//" + (userInfo_.empty() ? "" : userInfo_ + "@") + host_ +
                    (port_.has_value() ? ":" + std::to_string(*port_) : "");
    }
    std::string path;
    std::optional<std::string> query;
    if (ref.authority.has_value()) {
        authority = "//" + *ref.authority;
        path = RemoveDotSegments(ref.path);
        query = ref.query;
    } else if (ref.path.empty()) {
        path = path_;
        query = ref.query.has_value() ? ref.query : query_;
    } else {
        path = ref.path[0] == '/' ? RemoveDotSegments(ref.path)
                                  : RemoveDotSegments(Merge(hasAuthority_, path_, ref.path));
        query = ref.query;
    }
    std::string text = scheme_ + ":" + authority + path;
    if (query.has_value()) {
        text += "?" + *query;
    }
    if (ref.fragment.has_value()) {
        text += "#" + *ref.fragment;
    }
    return Uri(std::move(text));
}

std::string Uri::MakeRelative(const Uri& target) const {
    RequireAbsolute();
    if (!target.absolute_ || target.scheme_ != scheme_ || target.host_ != host_ || target.port_ != port_ ||
        target.userInfo_ != userInfo_ || target.hasAuthority_ != hasAuthority_) {
        return target.text_;
    }
    // Common directory prefix, then one "../" for every further directory of the base.
    std::size_t common = 0;
    for (std::size_t i = 0; i < path_.size() && i < target.path_.size() && path_[i] == target.path_[i]; ++i) {
        if (path_[i] == '/') {
            common = i + 1;
        }
    }
    std::string out;
    for (std::size_t i = common; i < path_.size(); ++i) {
        if (path_[i] == '/') {
            out += "../";
        }
    }
    out += target.path_.substr(common);
    if (target.query_.has_value()) {
        out += "?" + *target.query_;
    }
    if (target.fragment_.has_value()) {
        out += "#" + *target.fragment_;
    }
    return out;
}

std::string Uri::ComparisonKey() const {
    if (!absolute_) {
        return "r:" + text_;
    }
    // The fragment does not name another resource.
    std::string key = AbsoluteUri();
    if (fragment_.has_value()) {
        key.erase(key.size() - fragment_->size() - 1);
    }
    return "a:" + key;
}

std::size_t Uri::Hash() const {
    return std::hash<std::string>{}(ComparisonKey());
}
