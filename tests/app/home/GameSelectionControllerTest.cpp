// The game selection's shop button and badge, opened by the diamonds threshold or an owned mask.

#include "app/home/GameSelectionController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/backend/IProfilesProvider.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/profiles/TovixProfile.h"
#include "game/session/GameDataManager.h"
#include "game/stores/IGameProgressStore.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::GameProgress;
using TovixApp::GameSelectionController;

constexpr float frame = 1.0f / 60;
// Goes in as the last value of the fixture's game configuration, and the cases are written
// relative to it: 49 diamonds must keep the shop closed and 50 must open it.
constexpr int threshold = 50;

// The progress a test sets, and the profile each fetch was for.
class FakeProgressStore final : public Havlora::IGameProgressStore {
public:
    // Hands back a copy of what the test last set, so a change to progress reaches the controller
    // with a later fetch. Recording the profile lets tests count the fetches as well as check whom
    // they were for.
    GameProgress Fetch(const std::shared_ptr<Havlora::Profile>& profile) override {
        fetchedFor.push_back(profile);
        return progress;
    }
    // Saves are dropped, so nothing but the test itself changes what the next fetch returns.
    void Save(const std::shared_ptr<Havlora::Profile>&, const GameProgress&) override {}

    GameProgress progress;
    std::vector<std::shared_ptr<Havlora::Profile>> fetchedFor;
};

// Returns the same profile object at each call, which lets a test compare a recorded fetch with it
// by pointer.
class FakeProfiles final : public Havlora::IProfilesProvider {
public:
    std::shared_ptr<Havlora::Profile> CurrentProfile() const override { return current; }
    std::optional<Havlora::ProfileList> Profiles() const override { return std::nullopt; }

    std::shared_ptr<Havlora::Profile> current =
        std::make_shared<Havlora::TovixProfile>(42, 6, "Kid", nullptr, "blue");
};

class GameSelectionControllerTest : public ::testing::Test {
protected:
    GameSelectionControllerTest() {
        // The manager and both services must be in place before Place() runs, since a controller
        // put on a shown screen fetches its progress right there.
        engine.CreateObject("GameDataManager")
            .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{10, 120, threshold});
        engine.Services().Bind<Havlora::IGameProgressStore>(store);
        engine.Services().Bind<Havlora::IProfilesProvider>(profiles);
    }

    // The screen with its shop button and badge; the controller is placed on it hidden, or shown.
    void Place(bool shown) {
        screen = &engine.CreateObject("GameSelection");
        // Set before the controller is added: this state decides whether it applies at once or
        // waits for Show().
        screen->SetActive(shown);
        shopButton = &screen->CreateChild("Shop").AddComponent<engine::Button>();
        badge = &screen->CreateChild("ShopBadge");
        controller = &GameSelectionController::Place(*screen, *shopButton, *badge);
    }

    void Show() {
        // Switching off first makes this a fresh enabling even when the screen is already shown,
        // as it is from the second case of a loop on.
        screen->SetActive(false);
        screen->SetActive(true);
        engine.Tick(frame);
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<FakeProgressStore> store = std::make_shared<FakeProgressStore>();
    std::shared_ptr<FakeProfiles> profiles = std::make_shared<FakeProfiles>();
    engine::SceneObject* screen = nullptr;
    engine::Button* shopButton = nullptr;
    engine::SceneObject* badge = nullptr;
    GameSelectionController* controller = nullptr;
};

TEST_F(GameSelectionControllerTest, TheShopOpensFromTheThresholdOrAnOwnedMaskOnEachEnabling) {
    struct Case {
        const char* name;
        int diamonds;
        std::vector<std::string> worldMasks;
        std::vector<std::string> shopMasks;
        bool accessible;
    };
    // The last row repeats the first, so a button and badge that were opened must also close
    // again.
    const std::vector<Case> cases{
        {"nothing yet", 0, {}, {}, false},
        {"one diamond short", threshold - 1, {}, {}, false},
        {"exactly the threshold", threshold, {}, {}, true},
        {"a world mask won", 0, {"a1"}, {}, true},
        {"a shop mask bought", 0, {}, {"m1"}, true},
        {"nothing again", 0, {}, {}, false},
    };
    // Placed hidden, so no fetch happens before the loop and the six cases must leave exactly six
    // fetches.
    Place(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->progress.Diamonds = c.diamonds;
        store->progress.UnlockedMasks = c.worldMasks;
        store->progress.ShopUnlockedMasks = c.shopMasks;
        Show();
        EXPECT_EQ(controller->progress.Diamonds, c.diamonds);
        EXPECT_EQ(shopButton->interactable, c.accessible);
        EXPECT_EQ(badge->ActiveSelf(), c.accessible);
        EXPECT_EQ(shopButton->Click(), c.accessible);
    }
    ASSERT_EQ(store->fetchedFor.size(), cases.size());
    EXPECT_EQ(store->fetchedFor.back(), profiles->current);
}

TEST_F(GameSelectionControllerTest, PlacedOnAShownScreenItAppliesOnceAtItsInjection) {
    // Must come before Place(), which does the one fetch expected here; there is no tick or Show()
    // to pick up a later value.
    store->progress.Diamonds = threshold - 1;
    Place(true);
    EXPECT_FALSE(shopButton->interactable);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(store->fetchedFor.size(), 1u);
}

TEST_F(GameSelectionControllerTest, WithoutTheGameDataTheThresholdComesFromTheGameConfiguration) {
    Place(false);
    engine.Destroy(*Havlora::GameDataManager::Instance());
    // Gives the destruction a frame to finish before the instance is expected to be gone.
    engine.Tick(frame);
    ASSERT_EQ(Havlora::GameDataManager::Instance(), nullptr);
    const int configured = Havlora::TovixGameConfig::Load(engine.Assets()).MinDiamondsToDisplayTuto;
    // With a threshold of zero, one diamond less would be a negative count and the closed half of
    // the test would mean nothing.
    ASSERT_GT(configured, 0);
    store->progress.Diamonds = configured - 1;
    Show();
    EXPECT_FALSE(shopButton->interactable);
    store->progress.Diamonds = configured;
    Show();
    EXPECT_TRUE(shopButton->interactable);
    EXPECT_TRUE(badge->ActiveSelf());
}

} // namespace
