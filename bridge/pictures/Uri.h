#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A URI kept as the text it was made from. Absolute when it is a well-formed URI with a scheme
// ("https:", "file:"); anything else is relative, such as the resource path of a built-in picture.
// Text that is no RFC 3986 URI reference, is longer than maxLength, or holds a control
// character, a space or a backslash anywhere is not well formed: it is kept, but never absolute,
// so no part of it is ever taken for a host or a path.
class Uri {
public:
    // No picture address comes near this; longer text is refused before it is parsed.
    static constexpr std::size_t maxLength = 4096;

    explicit Uri(std::string text);
    // The "file:" URI of an absolute file-system path, escaping what a path segment cannot hold.
    static Uri FromFilePath(const std::string& path);

    const std::string& OriginalString() const { return text_; }

    bool IsWellFormed() const { return wellFormed_; }
    // RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":".
    bool IsAbsoluteUri() const { return absolute_; }

    // The parts of an absolute URI; misuse on a relative one throws std::logic_error.
    // Scheme and host are lower case; the path is "/" when an authority has none.
    const std::string& Scheme() const;
    const std::string& Host() const;
    std::optional<int> Port() const;
    const std::string& UserInfo() const;
    const std::optional<std::string>& Query() const;
    const std::optional<std::string>& Fragment() const;
    const std::string& AbsolutePath() const;
    // Scheme, authority, path, query and fragment put back together, scheme and host lower case.
    std::string AbsoluteUri() const;
    // The path with percent escapes decoded; for "file:" URIs this is the file's path.
    std::string LocalPath() const;
    // The path cut after every "/", the leading "/" being segment 0: "/a/b" gives "/", "a/", "b".
    std::vector<std::string> Segments() const;

    // Resolves a reference against this absolute base (RFC 3986, section 5.2). A reference that
    // is not well formed throws std::invalid_argument.
    Uri Resolve(const std::string& reference) const;
    // The reference that Resolve turns back into `target`; `target` itself when scheme or
    // authority differ, or a path has no leading "/".
    std::string MakeRelative(const Uri& target) const;

    // Absolute URIs compare by their normalised form (scheme and host case-insensitive),
    // relative ones by their text.
    friend bool operator==(const Uri& a, const Uri& b) { return a.ComparisonKey() == b.ComparisonKey(); }
    std::size_t Hash() const;

    // The parts of an absolute URI, as Uri keeps them.
    struct Parts {
        std::string scheme;
        bool hasAuthority = false;
        std::string userInfo;
        std::string host;
        std::optional<int> port;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };

private:
    std::string ComparisonKey() const;
    void RequireAbsolute() const;

    std::string text_;
    bool wellFormed_ = false;
    bool absolute_ = false;
    Parts parts_;
};

template <>
struct std::hash<Uri> {
    std::size_t operator()(const Uri& uri) const noexcept { return uri.Hash(); }
};
