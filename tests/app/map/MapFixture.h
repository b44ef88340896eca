/*
 * Gives the map tests two layers of set-up. MapTest makes the game save with its worlds, the
 * English and French texts and the canvas; MapSceneTest adds the island files and can build the
 * whole map panel on that canvas. The base constructor runs first, so the bank is ready when the
 * island files are named after its worlds. A test changes the progress first, with SetRecord or
 * WinWorlds, and then calls BuildPanel, because the lookups from Map down to Picture all go
 * through the panel it sets. Pointer helpers run a frame for each step, so the scene has handled
 * the input when they return.
 */
#pragma once

// The world map's scene over the real game save: three worlds of five masks, a local child, a
// full-screen canvas of 1000 x 2000 pixels and the map's texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/map/MapPanel.h"
#include "app/map/WorldButtonBehavior.h"
#include "app/map/WorldMapGenerator.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/container/Container.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ResourcesBankFixture.h"

namespace TovixApp::MapFixture {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using engine::Vector2;

// Seconds that one step of the engine lasts: ten steps make a second, so a run of 30 plays 3
// seconds.
constexpr float frame = 0.1f;

// Starts from the plain world of that name and replaces its level configuration with one mask per
// id, in the order given; that order decides which slot shows which mask.
inline MapLevelConfig IconWorld(const std::string& name, const std::vector<std::string>& ids) {
    MapLevelConfig world = ResourcesBankFixture::World(name, {});
    LevelConfig::Masks_t masks;
    for (const auto& id : ids) {
        // The sprite path is derived from the id: a1 gets Sprites/Masks/a1, the name the tests
        // read back from the slot's image.
        masks.push_back(std::make_shared<const ARMasks>(
            ARMasks::Fields{.globalRepresentation = "Sprites/Masks/" + id, .maskID = id}));
    }
    // One zero per mask. The length comes from ids because masks is moved from in the same call,
    // and the order in which arguments are evaluated is not fixed.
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
        // The first row names the languages and each further row starts with its key. English is
        // the default below, so the island titles read Forest, Sea and Sky. EXPECT is used because
        // a constructor cannot hold an ASSERT, which returns from its function.
        EXPECT_TRUE(texts->LoadFromContent("T,ENG,FRA\n"
                                           "MAP_WORLD,World,Monde\n"
                                           "Name_W1,Forest,Foret\n"
                                           "Name_W2,Sea,Mer\n"
                                           "Name_W3,Sky,Ciel"));
        LocalizationConfig config;
        config.DefaultLanguage = ELanguage::ENG;
        engine.CreateObject("Localization")
            .AddComponent<LanguageManager>(LanguageManager::Setup{
                config, texts, std::make_shared<LocalizationAudioTable>(), test_support::NamedFonts()});

        // The screen has the size of the canvas rectangle below, so one canvas unit is one pixel
        // and Screen() only has to add half of each side.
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

    // Replaces the three lists of one world's record in the save and leaves the other worlds as
    // loaded. Entry i of counts belongs to entry i of available. A world index beyond the save
    // throws from at().
    void SetRecord(std::size_t world, const std::vector<std::string>& available,
                   const std::vector<std::int32_t>& counts, const std::vector<std::string>& unavailable) {
        GameData data = bank->LoadForCurrentProfile();
        auto& level = data.Levels.at(world);
        level.AvailableMasks = available;
        level.MaskCount = counts;
        level.UnavailableMasks = unavailable;
        bank->SaveForCurrentProfile(data);
    }

    // Leaves the pointer down after one frame, so a test can look at what the touch alone did, or
    // move the pointer before Release.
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

    // Set in the constructor from the references that Make and CreateObject return; the fixture
    // does not own either object.
    ResourcesBank* bank = nullptr;
    engine::SceneObject* canvas = nullptr;
};

// The map panel built as the home scene builds it, over island files of every world (the
// unlocked one with its unlock child) in the assets folder.
class MapSceneTest : public MapTest {
protected:
    // Both pictures of a world get a file, because a later WinWorlds decides which of them the map
    // asks for. Only the open picture carries the unlock child.
    MapSceneTest() {
        for (const auto& world : bank->GameLevels()) {
            WriteIsland(world.getRepresentation(), true);
            WriteIsland(world.getRepresentationLock(), false);
        }
    }

    // The resource path may hold folders, so they are made first. The stream is a temporary that
    // closes at the end of its statement, so the file is complete on return. Without the unlock
    // child the text ends right after the height; with it, the child goes in before the closing
    // brace.
    void WriteIsland(const std::string& resourcePath, bool withUnlock) {
        const auto path = folder.Path() / "assets" / (resourcePath + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << R"({"picture":")" << resourcePath << R"(","width":500,"height":400)"
                            << (withUnlock ? R"(,"unlockisland":{"picture":"glow","width":500,"height":400})"
                                           : "")
                            << "}";
    }

    // The first `won` worlds fully won.
    void WinWorlds(std::size_t won) {
        // Every mask of the level goes to the available list with a count of 1, and none stays
        // unavailable. A win also opens the next world: with won at 1, W1 and W2 are open and W3
        // is locked. Worlds from index won on keep their record.
        GameData data = bank->LoadForCurrentProfile();
        for (std::size_t i = 0; i < won; ++i) {
            auto& level = data.Levels.at(i);
            level.AvailableMasks = ItemConfigFixture::IdsOf(bank->GameLevels()[i].levelConfig.Masks());
            level.MaskCount.assign(level.AvailableMasks.size(), 1);
            level.UnavailableMasks.clear();
        }
        bank->SaveForCurrentProfile(data);
    }

    // Builds the panel and runs its first frame, where the map starts.
    engine::SceneObject& BuildPanel() {
        // A test may build several times. The old panel is destroyed and a frame runs before its
        // successor of the same name is made.
        if (panel != nullptr) {
            engine.Destroy(*panel);
            engine.Tick(frame);
        }
        panel = &canvas->CreateChild("MapMondePanel");
        auto& rect = panel->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners make the panel follow the size of the canvas.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        MapPanel::Build(*panel, engine::Container{});
        engine.Tick(frame);
        return *panel;
    }

    // Needs BuildPanel first, since panel is null until then. The reference is good until the next
    // build.
    WorldMapGenerator& Map() const {
        return *panel->FindChild(MapPanel::MapName)->GetComponent<WorldMapGenerator>();
    }
    // The generator keeps weak handles to its worlds, so the reference returned here does not keep
    // the world alive; the scene does.
    engine::SceneObject& World(std::size_t k) const { return *Map().generateWorlds_.at(k).lock(); }
    engine::SceneObject& Island(std::size_t k) const { return *World(k).FindChild("Island"); }
    WorldButtonBehavior& Behaviour(std::size_t k) const {
        return *Island(k).GetComponent<WorldButtonBehavior>();
    }
    // The island picture now in the world's container.
    engine::SceneObject* Picture(std::size_t k) const {
        // Destroyed children are passed over, as a replaced picture can still be listed. If
        // several are alive the last one wins, and a world without a picture gives null.
        engine::SceneObject* picture = nullptr;
        for (const auto& child : Island(k).FindChild("Contener")->Children()) {
            if (!child->IsDestroyed()) {
                picture = child.get();
            }
        }
        return picture;
    }
    // The centre of an element on the screen.
    static Vector2 CentreOf(const engine::SceneObject& object) {
        const engine::Rect rect = engine::EventSystem::ScreenRect(object);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    engine::SceneObject* panel = nullptr;
};

} // namespace TovixApp::MapFixture
