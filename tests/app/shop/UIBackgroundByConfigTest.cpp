// The photo booth's backgrounds over the real game save and background files: the list with
// and without a default, the tints, both ends of the list, the blurred world background and the
// narrow-screen scale.

#include "app/shop/UIBackgroundByConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shop/UIBackgroundTesting.h"
#include "bridge/ar/ARBackground.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/camera/camEffect.h"
#include "game/progress/ResourcesBankFixture.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using engine::Color;

// The tests drive the background component through the engine and check two outputs: the ids of
// the background instances under it and the tint on the effect image. The fixture writes the
// background files, saves the worlds and the shop, then sets up the camera and the effect, so all
// of it exists before a test calls Booth. Booth activates the component, which builds its list and
// shows the background at its index. Shown runs a frame before it reads the children, so call it
// before judging what a change left on screen. The sprite stepper at the end runs on an engine of
// its own, without a save.
constexpr Color kW1{0.1f, 0.2f, 0.3f, 1};
constexpr Color kW2{0.4f, 0.5f, 0.6f, 1};
constexpr Color kCastle{0.9f, 0.8f, 0.7f, 1};
constexpr Color kJungle{0.2f, 0.9f, 0.2f, 1};

// Worlds W1 and W2 with their effect colours, a shop selling "castle" and "moon"; every
// background file but W2's blurred one exists, each with an effect colour of its own.
class UIBackgroundByConfigTest : public BankTest {
protected:
    // The order matters: the files and the bank come first, then the camera and the effect,
    // because a component made by Booth reads them as soon as it is activated.
    UIBackgroundByConfigTest() {
        std::vector<MapLevelConfig> worlds{ItemConfigFixture::World("W1", {"a1"}),
                                           ItemConfigFixture::World("W2", {"b1"})};
        worlds[0].effectColor = kW1;
        worlds[1].effectColor = kW2;
        // These files share one grey, unlike the colours W1 and W2 have in the config. An effect
        // image showing kW1 therefore got its tint from the world's config, while grey means it
        // came from the file. W2_blur is left out on purpose: the blur test needs a background
        // that cannot be loaded.
        for (const char* id : {"W1", "W2", "W1_blur", "moon"}) {
            Write(id, Color{0.5f, 0.5f, 0.5f, 1});
        }
        Write("castle", kCastle);
        bank = &Make(worlds, ItemConfigFixture::Content({}, {"castle", "moon"}));

        auto& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera = &cameraObject.AddComponent<engine::Camera>();
        // 0.5625 is above the 0.5 limit, so the backgrounds keep full scale unless a test sets
        // another aspect.
        camera->SetAspect(0.5625f);

        auto& effectObject = engine.CreateObject("CamEffect");
        // The tests read the tint here, on the image that shares its object with the camEffect.
        effectImage = &effectObject.AddComponent<engine::Image>();
        effect = &effectObject.AddComponent<camEffect>();
    }

    // Writes one background file whose name and bgID are the same id, so the id Shown reports also
    // tells which file was loaded.
    void Write(const std::string& id, Color color) {
        const auto path = folder.Path() / "assets" / "Prefabs" / "Backgrounds" / (id + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. Colours are printed with six significant digits: keep them to short
        // decimals such as 0.9, since the tests compare the colour read back exactly.
        std::ofstream(path) << R"({"bgID":")" << id << R"(","effectColor":{"r":)" << color.r << R"(,"g":)"
                            << color.g << R"(,"b":)" << color.b << R"(,"a":)" << color.a << "}}";
    }

    // The component on an inactive object, enabled once its fields are set.
    UIBackgroundByConfig& Booth(std::shared_ptr<const ARBackground> defaultBackground = nullptr,
                                int index = 0) {
        auto& object = engine.CreateObject("Backgrounds");
        object.SetActive(false);
        auto& booth = object.AddComponent<UIBackgroundByConfig>();
        booth.effectCam = std::static_pointer_cast<camEffect>(effect->shared_from_this());
        booth.backgroundDefault = std::move(defaultBackground);
        // Set before activation, because the component limits the index to its list when it is
        // enabled.
        booth.indexbkg = index;
        object.SetActive(true);
        return booth;
    }

    // The ids of the live instances under the component, after the frame's destructions.
    std::vector<std::string> Shown(UIBackgroundByConfig& booth) {
        // A replaced instance stays among the children until the frame ends; without this tick the
        // old and the new id could both be listed.
        engine.Tick(0.1f);
        std::vector<std::string> ids;
        for (const auto& child : booth.Object().Children()) {
            // Children without an ARBackground are skipped, so other objects under the component
            // do not disturb the comparison.
            if (const auto* background = child->GetComponent<ARBackground>()) {
                ids.push_back(background->ID());
            }
        }
        return ids;
    }

    ResourcesBank* bank = nullptr;
    engine::Camera* camera = nullptr;
    engine::Image* effectImage = nullptr;
    camEffect* effect = nullptr;
};

TEST_F(UIBackgroundByConfigTest, WithoutDefaultTheWorldsComeFirstInTheirOwnColoursThenTheShop) {
    auto& booth = Booth();
    EXPECT_EQ(ItemConfigFixture::IdsOf(booth.backgrounds),
              (ItemConfigFixture::Ids{"W1", "W2", "castle", "moon"}));
    // OwnColor is a marker in the list, not a tint: it sends the component to the effect colour of
    // the background itself.
    EXPECT_EQ(booth.colors,
              (std::vector<Color>{kW1, kW2, UIBackgroundByConfig::OwnColor, UIBackgroundByConfig::OwnColor}));
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1"}));
    EXPECT_EQ(effectImage->color, kW1);

    // A shop background has no colour in the list: it takes its own effect colour.
    booth.changeBackgroundByName("castle");
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"castle"}));
    EXPECT_EQ(effectImage->color, kCastle);
    EXPECT_EQ(booth.indexbkg, 0) << "a background chosen by name leaves the index";

    // An unknown name changes neither the instance nor the tint.
    booth.changeBackgroundByName("nowhere");
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"castle"}));
    EXPECT_EQ(effectImage->color, kCastle);
}

TEST_F(UIBackgroundByConfigTest, TheDefaultBackgroundLeadsTheListTintedBlack) {
    auto jungle = std::make_shared<const ARBackground>(
        ARBackground::Fields{.bgID = "Jungle", .effectColor = {kJungle.r, kJungle.g, kJungle.b, 1}});
    // The default takes place 0 and moves the worlds up by one, so index 1 is W1 here, where it
    // would be W2 without a default.
    auto& booth = Booth(jungle, 1);
    EXPECT_EQ(ItemConfigFixture::IdsOf(booth.backgrounds),
              (ItemConfigFixture::Ids{"Jungle", "W1", "W2", "castle", "moon"}));
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1"}));

    booth.SetDefaultBackground();
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"Jungle"}));
    // The jungle has a green effect colour of its own, so this also shows that the default's tint
    // does not come from the background.
    EXPECT_EQ(effectImage->color, UIBackgroundByConfig::DefaultColor);
    // As with a choice by name, the index stays where it was: it still points at W1 while the
    // jungle is shown.
    EXPECT_EQ(booth.indexbkg, 1);
}

TEST_F(UIBackgroundByConfigTest, StepsStopAtBothEndsAndTheIndexStaysWithinTheRebuiltList) {
    // The list has four entries, so index 9 is brought down to 3.
    auto& booth = Booth(nullptr, 9);
    EXPECT_EQ(booth.indexbkg, 3) << "an index past the list shows the last one";
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"moon"}));
    booth.nextBackground();
    EXPECT_EQ(booth.indexbkg, 3);
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"moon"}));

    // From index 3, the steps go to 2 (castle), 1 (W2) and 0 (W1); the fourth finds no earlier
    // entry and stays on W1.
    const std::vector<std::string> expected{"castle", "W2", "W1", "W1"};
    for (const auto& id : expected) {
        booth.previousBackground();
        EXPECT_EQ(Shown(booth), (std::vector<std::string>{id}));
    }
    EXPECT_EQ(booth.indexbkg, 0);
    booth.nextBackground();
    EXPECT_EQ(booth.indexbkg, 1);
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W2"}));
    EXPECT_EQ(effectImage->color, kW2);

    // Enabling again rebuilds the list and shows the background of the kept index.
    booth.Object().SetActive(false);
    booth.Object().SetActive(true);
    EXPECT_EQ(booth.backgrounds.size(), 4u);
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W2"}));
}

TEST_F(UIBackgroundByConfigTest, TheWorldOfPlayGivesTheBlurredBackgroundAndAMissingOneKeepsTheShownOne) {
    auto& booth = Booth();
    bank->SetWorldConfig(std::nullopt);
    booth.SwitchToBlur();
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1"})) << "no world of play";
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().find("no world"), std::string::npos);

    // The blurred background is found by the id of the world of play with "_blur" added: W1 gives
    // W1_blur.
    bank->SetWorldConfig(bank->GameLevels()[0]);
    booth.SwitchToBlur();
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1_blur"}));
    EXPECT_EQ(effectImage->color, (Color{0.5f, 0.5f, 0.5f, 1})) << "its own colour";
    booth.SwitchToUnblur();
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1"}));

    bank->SetWorldConfig(bank->GameLevels()[1]);
    // The log already holds the "no world" error, so the last check compares counts instead of
    // asking whether there are errors.
    const auto errors = log.Errors().size();
    booth.SwitchToBlur();
    EXPECT_EQ(Shown(booth), (std::vector<std::string>{"W1"}));
    EXPECT_GT(log.Errors().size(), errors);
}

TEST_F(UIBackgroundByConfigTest, ScreensNarrowerThanOneToTwoDrawTheBackgroundSmaller) {
    struct Case {
        float aspect;
        float scale;
    };
    // The limit itself belongs to the full scale: 0.49 draws at 0.9, while 0.5 already draws at 1.
    for (const Case c : {Case{0.49f, 0.9f}, Case{0.5f, 1.0f}, Case{0.75f, 1.0f}}) {
        // The aspect is set before Booth, since the background is shown, and scaled, during
        // activation.
        camera->SetAspect(c.aspect);
        auto& booth = Booth();
        const auto shown = booth.bkg.lock();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->localScale, (engine::Vector3{c.scale, c.scale, c.scale})) << c.aspect;
        EXPECT_EQ(shown->Parent(), &booth.Object());
        EXPECT_EQ(shown->LocalPosition(), (engine::Vector3{0, 0, 0}));
        engine.Destroy(booth.Object());
    }
}

TEST(UIBackgroundTestingTest, StepsThroughTheSpritesAndWrapsToTheFirst) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Testing");
    object.SetActive(false);
    auto& image = object.AddComponent<engine::Image>();
    auto& testing = object.AddComponent<UIBackgroundTesting>();
    for (const char* name : {"a", "b", "c"}) {
        testing.backgrounds.push_back(std::make_shared<const engine::Sprite>(name));
    }
    // Index 2 is the last of the three sprites, yet enabling shows "a". The four steps then give
    // b, c, a and b, passing the end of the list once.
    testing.index = 2;
    object.SetActive(true);
    EXPECT_EQ(image.sprite->Name(), "a");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        testing.NextBaground();
        seen.push_back(image.sprite->Name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "a", "b"}));
}

} // namespace
