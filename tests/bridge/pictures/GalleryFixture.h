#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/pictures/ImageCodec.h"
#include "engine/Engine.h"
#include "support/TempFolder.h"

namespace TestSupport {

// The loader with no device behind it: only the loading is under test here.
class LoaderOnly : public Havlora::GenericGalleryWrapper {
public:
    std::string SaveImageToGallery(const engine::Texture2D&) override { return {}; }
    std::string SaveImageToGallery(const std::vector<std::uint8_t>&) override { return {}; }
    std::string SaveThumbmailsToGallery(const engine::Texture2D&, std::int32_t) override { return {}; }
    std::vector<std::string> GetAllGalleryImagePaths(const std::string&) override { return {}; }
    void RemoveImage(const std::string&) override {}
};

// A picture of one colour.
inline engine::Texture2D Solid(int w, int h, engine::Color color) {
    engine::Texture2D texture(w, h, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texture.SetPixel(x, y, color);
        }
    }
    return texture;
}

inline std::vector<std::uint8_t> SolidPng(int w, int h, engine::Color color = {0, 1, 0, 1}) {
    return Havlora::ImageCodec::EncodeToPNG(Solid(w, h, color));
}

// An engine whose persistent data folder is a fresh temporary folder, keeping the engine's
// reports.
class EngineWithDataFolder {
public:
    EngineWithDataFolder(const std::filesystem::path& dataFolder, const std::string& publicOrigin = {},
                         const std::string& backendOrigin = {}) {
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                    dataFolder.string());
        engine.Settings().SetString(Havlora::BackendPictureHosts::publicHostKey, publicOrigin);
        engine.Settings().SetString(Havlora::BackendPictureHosts::backendHostKey, backendOrigin);
        engine.onReport.Add([this](engine::Severity, const std::string& text) { reports.push_back(text); });
    }

    // Frames of 0.1 s until the condition holds; false when it never did within the bound. The
    // downloads run on worker threads over a real socket, so without a bound of frames given the
    // wait also lasts 30 s of wall time: quick frames alone must not run out before a loaded
    // machine's thread is done.
    bool TickUntil(const std::function<bool()>& condition, int maxFrames = 0) {
        const bool waitForThreads = maxFrames == 0;
        const int frames = waitForThreads ? 200000 : maxFrames;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < frames || (waitForThreads && std::chrono::steady_clock::now() < deadline); ++i) {
            if (condition()) {
                return true;
            }
            engine.Tick(0.1f);
        }
        return condition();
    }

    bool Reported(const std::string& start) const {
        for (const auto& r : reports) {
            if (r.starts_with(start)) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    std::vector<std::string> reports;
};

} // namespace TestSupport
