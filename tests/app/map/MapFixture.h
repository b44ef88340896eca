#pragma once

// The world map's scene over the real game save: three worlds of five masks, a local child, a
// full-screen canvas of 1000 x 2000 pixels and the map's texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ResourcesBankFixture.h"

namespace TovixApp::MapFixture {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using engine::Vector2;

constexpr float frame = 0.1f;

inline MapLevelConfig IconWorld(const std::string& name, const std::vector<std::string>& ids) {
    MapLevelConfig world = ResourcesBankFixture::World(name, {});
    LevelConfig::Masks_t masks;
    for (const auto& id : ids) {
        masks.push_back(std::make_shared<const ARMasks>(
            ARMasks::Fields{.globalRepresentation = "Sprites/Masks/" + id, .maskID = id}));
    }
    world.levelConfig = LevelConfig(std::move(masks), {}, {}, std::vector<std::int32_t>(ids.size(), 0));
    return world;
}

inline std::vector<MapLevelConfig> Worlds() {
    return {IconWorld("W1", {"a1", "a2", "a3", "a4", "a5"}), IconWorld("W2", {"b1", "b2", "b3", "b4", "b5"}),
            IconWorld("W3", {"c1", "c2", "c3", "c4", "c5"})};
}

class MapTest : public BankTest {
protected:
    MapTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        bank = &Make(Worlds(), ItemConfigFixture::Content({"m1"}));

        auto texts = std::make_shared<LocalizationTextTable>();
        EXPECT_TRUE(texts->LoadFromContent("T,ENG,FRA\n"
                                           "Map_World,World,Monde\n"
                                           "Name_W1,Forest,Foret\n"
                                           "Name_W2,Sea,Mer\n"
                                           "Name_W3,Sky,Ciel"));
        LocalizationConfig config;
        config.DefaultLanguage = ELanguage::ENG;
        engine.CreateObject("Localization")
            .AddComponent<LanguageManager>(LanguageManager::Setup{
                config, texts, std::make_shared<LocalizationAudioTable>(), test_support::NamedFonts()});

        engine.Services().Bind(std::make_shared<engine::Screen>(1000, 2000));
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>(Vector2{1000, 2000});
    }

    // A rectangle hung by its centre from its parent's centre.
    static engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, Vector2 at,
                                    Vector2 size) {
        auto& object = parent.CreateChild(name);
        object.AddComponent<engine::RectTransform>(size).anchoredPosition = at;
        return object;
    }

    void SetRecord(std::size_t world, const std::vector<std::string>& available,
                   const std::vector<std::int32_t>& counts, const std::vector<std::string>& unavailable) {
        GameData data = bank->LoadForCurrentProfile();
        auto& level = data.Levels.at(world);
        level.AvailableMasks = available;
        level.MaskCount = counts;
        level.UnavailableMasks = unavailable;
        bank->SaveForCurrentProfile(data);
    }

    void Press(Vector2 at) {
        engine.GetInput().PressPointer(at);
        engine.Tick(frame);
    }
    void Release(Vector2 at) {
        engine.GetInput().ReleasePointer(at);
        engine.Tick(frame);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // Pixels of a point given from the canvas centre.
    static Vector2 Screen(Vector2 fromCentre) { return {500 + fromCentre.x, 1000 + fromCentre.y}; }

    ResourcesBank* bank = nullptr;
    engine::SceneObject* canvas = nullptr;
};

} // namespace TovixApp::MapFixture
