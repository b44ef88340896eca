/*
 * Checks how a LayerController edits camera culling masks. The fixture loads the layer table, then
 * makes a tagged main camera and an untagged second one, and gathers warnings from the engine's
 * reports. The tests rest on one rule: a step reads the main camera's mask, sets or clears one
 * bit, and writes the result to the controller's current camera. While that camera is the main
 * one, steps add up; once SetCamera picks another, they overwrite each other.
 */
#include "game/render/LayerController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerTable.h"
#include "engine/resources/Resources.h"

namespace {

using Havlora::LayerController;

const std::filesystem::path kLayerFile = engine::Resources::DefaultRoot() / "config/RenderLayers.json";

class LayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other severities are dropped here, so the counts below are of warnings alone.
        engine.onReport.Add([this](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Warning) {
                warnings.push_back(text);
            }
        });
        // The layer names used in the tests resolve through this table, so it has to be in place
        // before a controller masks by name.
        ASSERT_TRUE(engine::LayerTable::LoadFile(engine, kLayerFile));
        auto& mainObject = engine.CreateObject("Main Camera");
        // The tag is what makes this camera the main one; the second camera gets none, so a
        // controller doesn't pick it by itself.
        mainObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        main = &mainObject.AddComponent<engine::Camera>();
        other = &engine.CreateObject("Other Camera").AddComponent<engine::Camera>();
    }

    LayerController& MakeController() {
        return engine.CreateObject("Layers").AddComponent<LayerController>();
    }

    // Declared before the engine and so destroyed after it: the report listener writes here, even
    // if the engine reports while it is torn down.
    std::vector<std::string> warnings;
    engine::Engine engine;
    engine::Camera* main = nullptr;
    engine::Camera* other = nullptr;
};

// The unsigned 32-bit one keeps the shift defined up to layer 31, which the unknown-name cases
// need. Valid layers are 0 to 31.
constexpr std::uint32_t Bit(int layer) {
    return std::uint32_t{1} << layer;
}

TEST_F(LayerControllerTest, MaskRulesAsATable) {
    struct Case {
        const char* what;
        // The main camera's mask before the call. It is the starting point even when the result
        // goes to the other camera.
        std::uint32_t mainMask;
        bool toOther;
        bool display;
        const char* layer;
        std::uint32_t expected;
    };
    const std::uint32_t all = engine::Camera::kEverything;
    const Case cases[] = {
        {"mask on main", all, false, false, "Monsters", all & ~Bit(7)},
        {"display on main", 0, false, true, "Coin", Bit(10)},
        {"display already shown", Bit(10), false, true, "Coin", Bit(10)},
        {"mask already hidden", Bit(0), false, false, "Coin", Bit(0)},
        {"builtin layer", all, false, false, "UI", all & ~Bit(5)},
        {"unknown name hits bit 31", all, false, false, "NoSuchLayer", all & ~Bit(31)},
        {"unnamed slot is unknown", all, false, false, "", all & ~Bit(31)},
        {"display on other copies main", Bit(0) | Bit(4), true, true, "GameUI", Bit(0) | Bit(4) | Bit(6)},
        {"mask on other copies main", Bit(0) | Bit(11), true, false, "Locker", Bit(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->SetCullingMask(c.mainMask);
        // A recognisable pattern: it must survive untouched when the main camera is written, and
        // vanish completely when this camera is the target. In the Locker case the result is
        // Bit(0), with nothing of the pattern left.
        other->SetCullingMask(0xA5A5A5A5u);
        // A new controller per case starts on the main camera again, so an earlier SetCamera
        // doesn't carry over.
        auto& controller = MakeController();
        if (c.toOther) {
            controller.SetCamera(*other);
        }
        if (c.display) {
            controller.DisplayLayer(c.layer);
        } else {
            controller.MaskLayer(c.layer);
        }
        EXPECT_EQ((c.toOther ? other : main)->CullingMask(), c.expected);
        // The camera that was not the target keeps the mask it was given above.
        EXPECT_EQ((c.toOther ? main : other)->CullingMask(), c.toOther ? c.mainMask : 0xA5A5A5A5u);
    }
}

TEST_F(LayerControllerTest, MaskThenDisplayRestoresTheMainMask) {
    const std::uint32_t start = Bit(0) | Bit(5) | Bit(8) | Bit(9);
    main->SetCullingMask(start);
    auto& controller = MakeController();
    controller.MaskLayer("TovixFX");
    EXPECT_EQ(main->CullingMask(), start & ~Bit(8));
    controller.DisplayLayer("TovixFX");
    EXPECT_EQ(main->CullingMask(), start);
}

TEST_F(LayerControllerTest, ListsApplyInOrderAndEachStepStartsFromTheMainMask) {
    auto& controller = MakeController();
    controller.MaskLayers({"GameUI", "Monsters", "TovixFX", "Projectile", "Coin", "Locker"});
    // 0x3F << 6 covers bits 6 to 11, the six layers just masked. The untouched bits show that the
    // camera started with everything visible.
    EXPECT_EQ(main->CullingMask(), engine::Camera::kEverything & ~(0x3Fu << 6));
    controller.DisplayLayers({"Monsters", "Coin"});
    // Bits 7 and 10 come back, leaving 6, 8, 9 and 11 hidden.
    EXPECT_EQ(main->CullingMask(), engine::Camera::kEverything & ~(Bit(6) | Bit(8) | Bit(9) | Bit(11)));

    // Written to another camera, every step reads the untouched main mask: only the last counts.
    main->SetCullingMask(0);
    controller.SetCamera(*other);
    controller.DisplayLayers({"Monsters", "Coin"});
    // The first step wrote Bit(7); the second started again from 0 and replaced it with Bit(10).
    EXPECT_EQ(other->CullingMask(), Bit(10));
}

TEST_F(LayerControllerTest, CameraIsTheMainOneAtWakeAndAfterReset) {
    auto& controller = MakeController();
    EXPECT_EQ(controller.CameraObject(), main);
    controller.SetCamera(*other);
    EXPECT_EQ(controller.CameraObject(), other);
    controller.ResetCamera();
    EXPECT_EQ(controller.CameraObject(), main);
}

TEST_F(LayerControllerTest, MissingCameraIsReportedAndNothingChanges) {
    auto& controller = MakeController();
    controller.SetCamera(*other);
    engine.Destroy(other->Object());
    // The tick lets the destruction take effect before the controller is asked for its camera.
    engine.Tick(0.1f);
    EXPECT_EQ(controller.CameraObject(), nullptr);
    controller.MaskLayer("Coin");
    EXPECT_EQ(main->CullingMask(), engine::Camera::kEverything);
    EXPECT_EQ(warnings.size(), 1u);

    // Without a main camera there is no mask to start from.
    controller.ResetCamera();
    // Switched off after the reset, so the controller has had the chance to pick the main camera
    // before it goes missing.
    main->Object().SetActive(false);
    controller.MaskLayer("Coin");
    EXPECT_EQ(main->CullingMask(), engine::Camera::kEverything);
    // The count is cumulative: the reset and the second masking together add one warning.
    EXPECT_EQ(warnings.size(), 2u);
}

} // namespace
