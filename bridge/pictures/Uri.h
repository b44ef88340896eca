#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A URI kept as the text it was made from. Absolute when it starts with a scheme ("https:",
// "file:"); anything else is relative, such as the resource path of a built-in picture.
class Uri {
public:
    explicit Uri(std::string text);
    // The "file:" URI of an absolute file-system path, escaping what a path segment cannot hold.
    static Uri FromFilePath(const std::string& path);

    const std::string& OriginalString() const { return text_; }

    // RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":".
    bool IsAbsoluteUri() const { return absolute_; }

    // The parts of an absolute URI; misuse on a relative one throws std::logic_error.
    // Scheme and host are lower case; the path is "/" when an authority has none.
    const std::string& Scheme() const;
    const std::string& Host() const;
    std::optional<int> Port() const;
    const std::string& AbsolutePath() const;
    // Scheme, authority, path, query and fragment put back together, scheme and host lower case.
    std::string AbsoluteUri() const;
    // The path with percent escapes decoded; for "file:" URIs this is the file's path.
    std::string LocalPath() const;
    // The path cut after every "/", the leading "/" being segment 0: "/a/b" gives "/", "a/", "b".
    std::vector<std::string> Segments() const;

    // Resolves a reference against this absolute base (RFC 3986, section 5.2).
    Uri Resolve(const std::string& reference) const;
    // The reference that Resolve turns back into `target`; `target` itself when scheme or
    // authority differ.
    std::string MakeRelative(const Uri& target) const;

    // Absolute URIs compare by their normalised form (scheme and host case-insensitive),
    // relative ones by their text.
    friend bool operator==(const Uri& a, const Uri& b) { return a.ComparisonKey() == b.ComparisonKey(); }
    std::size_t Hash() const;

private:
    std::string ComparisonKey() const;
    void RequireAbsolute() const;

    std::string text_;
    bool absolute_ = false;
    std::string scheme_;
    bool hasAuthority_ = false;
    std::string userInfo_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

template <>
struct std::hash<Uri> {
    std::size_t operator()(const Uri& uri) const noexcept { return uri.Hash(); }
};
