// Arbitrary text as picture URLs. The input is cut at its first newline into a URL and a second
// text, used as a reference against the URL and as a second URL. Checks what the loader relies
// on: an absolute URI reads back as itself, relative references resolve back to their target,
// an accepted backend picture URL is the very text that was checked and yields a safe single
// file name of its own, and a storage path never leads out of the storage folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"
#include "bridge/pictures/BackendPictureURI.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/pictures/Uri.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

class LoaderOnly : public Havlora::GenericGalleryWrapper {
public:
    std::string SaveImageToGallery(const engine::Texture2D&) override { return {}; }
    std::string SaveImageToGallery(const std::vector<std::uint8_t>&) override { return {}; }
    std::string SaveThumbmailsToGallery(const engine::Texture2D&, std::int32_t) override { return {}; }
    std::vector<std::string> GetAllGalleryImagePaths(const std::string&) override { return {}; }
    void RemoveImage(const std::string&) override {}
};

struct Harness {
    Harness() {
        // Storage paths are only computed, never opened.
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, folder.string());
        loader = &engine.CreateObject("Loader").AddComponent<LoaderOnly>();
    }

    const fs::path folder = "/nonexistent/tovix-fuzz/files";
    const Havlora::BackendPictureHosts hosts{"https://cdn.pictures.test", "https://api.backend.test:8443"};
    engine::Engine engine;
    LoaderOnly* loader = nullptr;
};

bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '-' || c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

void CheckAbsolute(const Uri& uri, const Uri& second, const std::string& secondText) {
    (void)uri.Host();
    (void)uri.Port();
    (void)uri.LocalPath();
    (void)uri.Segments();
    (void)uri.Hash();
    const Uri again(uri.AbsoluteUri());
    Require(again.IsAbsoluteUri() && again == uri && again.AbsoluteUri() == uri.AbsoluteUri(),
            "an absolute URI reads back as itself");
    if (second.IsWellFormed()) {
        Require(uri.Resolve(secondText).IsAbsoluteUri(), "a reference resolves to an absolute URI");
    }
    if (second.IsAbsoluteUri()) {
        Require(uri.Resolve(uri.MakeRelative(second)) == second, "a relative reference resolves back");
    }
}

void CheckBackendPicture(const Harness& harness, const Uri& uri, const Uri& second) {
    const auto picture = Havlora::BackendPictureURI::TryParse(uri, harness.hosts);
    if (!picture.has_value()) {
        return;
    }
    const std::string name = picture->CacheFileName();
    Require(IsSafeFileName(name), "an accepted URL yields a safe single file name");
    const auto reread = Havlora::BackendPictureURI::TryParse(Uri(picture->Url()), harness.hosts);
    Require(reread.has_value() && reread->Url() == picture->Url() && reread->CacheFileName() == name,
            "the checked text is accepted as itself");
    if (const auto other = Havlora::BackendPictureURI::TryParse(second, harness.hosts)) {
        Require((other->CacheFileName() == name) == (other->Url() == picture->Url()),
                "two URLs share a cache file only when they are one URL");
    }
}

void CheckStorage(const Harness& harness, const Uri& uri) {
    Uri resolved("");
    try {
        resolved = harness.loader->GetAbsolutePathFromStorage(uri);
    } catch (const std::invalid_argument&) {
        return;
    }
    Require(resolved.IsAbsoluteUri() && resolved.Scheme() == "file", "a storage path is a file URI");
    const fs::path relative =
        fs::path(resolved.LocalPath()).lexically_normal().lexically_relative(harness.folder);
    Require(!relative.empty() && *relative.begin() != "..", "a storage path stays in the storage folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string first(input.substr(0, newline));
    const std::string second =
        newline == std::string_view::npos ? std::string() : std::string(input.substr(newline + 1));

    const Uri uri(first);
    const Uri other(second);
    if (uri.IsAbsoluteUri()) {
        CheckAbsolute(uri, other, second);
    }
    CheckBackendPicture(harness, uri, other);
    CheckStorage(harness, uri);
    return 0;
}
