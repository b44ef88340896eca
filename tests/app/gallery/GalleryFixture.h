#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/AppFixture.h"
#include "bridge/pictures/ImageCodec.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gallery_test {

// The project over the simulated phone, its gallery a folder of files, a screen of the given
// size and an interface canvas painted over it: a fill of one colour with, when asked, a patch
// of another.
class GalleryFixture : public startup_test::AppFixture {
protected:
    explicit GalleryFixture(int width = 108, int height = 192) {
        screen = engine.Services().Resolve<engine::Screen>();
        screen->SetSize(width, height);
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(
            engine::Vector2{static_cast<float>(width), static_cast<float>(height)});
        fill = &Patch(canvas, {0, 0}, {1, 1}, engine::Color{1, 0, 0, 1});
        root = &canvas;
        engine.onReport.Add([this](engine::Severity, const std::string& text) { reports.push_back(text); });
    }

    engine::Image& Patch(engine::SceneObject& parent, engine::Vector2 from, engine::Vector2 to,
                         engine::Color color) {
        auto& patch = parent.CreateChild("Patch");
        auto& rect = patch.AddComponent<engine::RectTransform>();
        rect.anchorMin = from;
        rect.anchorMax = to;
        return patch.AddComponent<engine::Image>(color);
    }

    std::filesystem::path GalleryFolder() const { return data.Path() / "Gallery"; }

    // The gallery's files, by name.
    std::vector<std::string> GalleryFiles() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(GalleryFolder(), error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static engine::Texture2D Decode(const std::vector<std::uint8_t>& bytes) {
        engine::Texture2D texture(2, 2, engine::TextureFormat::RGBA32, false);
        Havlora::ImageCodec::LoadImage(texture, bytes);
        return texture;
    }

    // What the engine was told, oldest first.
    std::vector<std::string> reports;
    std::shared_ptr<engine::Screen> screen;
    engine::SceneObject* root = nullptr;
    engine::Image* fill = nullptr;
};

} // namespace gallery_test
