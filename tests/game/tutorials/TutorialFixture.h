/*
 * Builds the smallest scene the layer-hiding tutorials need, a loaded layer table and a tagged
 * main camera, and reads the camera's culling mask back so that a test can ask which layers are
 * drawn.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerTable.h"
#include "engine/resources/Resources.h"
#include "game/render/LayerController.h"

namespace tutorial_test {

inline const std::filesystem::path kLayerFile = engine::Resources::DefaultRoot() / "config/RenderLayers.json";

// The game's render layers and a main camera that shows them all, for the tutorials to hide.
class LayeredScene {
public:
    explicit LayeredScene(engine::Engine& engine) : engine_(engine) {
        EXPECT_TRUE(engine::LayerTable::LoadFile(engine, kLayerFile));
        auto& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera = &cameraObject.AddComponent<engine::Camera>();
    }

    bool Shows(const char* layer) const {
        // The layer's index is its bit in the mask: layer 3 gives 1 << 3 = 8, and the layer counts
        // as shown while that bit is set.
        const int index = engine::LayerTable::Of(engine_).NameToLayer(layer);
        return (camera->CullingMask() & (std::uint32_t{1} << index)) != 0;
    }

    engine::Camera* camera = nullptr;

private:
    engine::Engine& engine_;
};

} // namespace tutorial_test
