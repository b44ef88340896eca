/*
 * Launches in-game helps through a TutoInGame and checks which template is copied, which flags are
 * stored, and whether the launcher raises its open or its close signal. The choice depends on the
 * launcher's mode (map, game end or neither), on forcing through tutoTotal, on the profile's
 * stored flags and on the progress handed out by a fake store. The fixture wires these services
 * through a container before any launch. Shown helps are recorded in `made`, and analytics hits
 * are read back from the web client.
 */
#include "game/tutorials/TutoInGame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/InMemoryPrefs.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/tutorials/UItutoInGame.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::GameProgress;
using Havlora::ProfilePersistentDataManager;
using Havlora::TutoInGame;
using Havlora::UItutoInGame;
using Made = std::vector<std::string>;

constexpr float frame = 0.03f;
constexpr const char* id = "1001";
// The flags belong to one profile, as in "tutoDisplay1001". The global switch uses the bare name
// "tutoDisplay" and lives in the engine's settings, so the two do not collide.
const std::string firstKey = std::string("tutoDisplay") + id;
const std::string secondKey = std::string("tutoSecondGameDisplay") + id;
const std::string endKey = std::string("tutoGameEndDisplay") + id;

class FakeProfiles final : public Havlora::IProfilesProvider {
public:
    std::shared_ptr<Havlora::Profile> CurrentProfile() const override { return current; }
    std::optional<Havlora::ProfileList> Profiles() const override { return std::nullopt; }

    std::shared_ptr<Havlora::Profile> current =
        std::make_shared<Havlora::DefaultProfile>(1001, 6, "Kid", nullptr);
};

// Hands out the progress the test sets, and remembers whose it was asked for.
class ProgressStore final : public Havlora::IGameProgressStore {
public:
    GameProgress Fetch(const std::shared_ptr<Havlora::Profile>& profile) override {
        // Keeps the ID as text, so a test can check that the progress was requested for profile
        // "1001" and not for some default.
        fetchedFor = Havlora::Profile::GetID(profile);
        return progress;
    }
    void Save(const std::shared_ptr<Havlora::Profile>&, const GameProgress&) override {}

    GameProgress progress;
    std::string fetchedFor;
};

struct AnalyticsProfile final : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return id; }
};

// A paged help with one page, recording its making under `name`.
engine::Prefab Help(std::string name, Made& made) {
    // The name is copied, but `made` is held by reference and has to outlive every call of the
    // prefab.
    return [name, &made](engine::SceneObject& parent) -> engine::SceneObject& {
        made.push_back(name);
        auto& root = parent.CreateChild(name);
        root.position = {3, 4, 0}; // where the template was drawn; the copy goes to the origin
        root.eulerAngles = {0, 0, 30};
        auto& help = root.AddComponent<UItutoInGame>();
        help.content = root.CreateChild("Content").Handle();
        help.nextArrow = root.CreateChild("Next").Handle();
        help.prevArrow = root.CreateChild("Previous").Handle();
        help.paginationZone = root.CreateChild("Pagination").Handle();
        help.CanvasText = root.CreateChild("CanvasText").Handle();
        // Pages and dots are prefabs too, so the help builds its own copies under the content and
        // pagination objects it is given.
        help.imagesTuto = {[](engine::SceneObject& content) -> engine::SceneObject& {
            return content.CreateChild("Page1");
        }};
        help.pageDot = [](engine::SceneObject& zone) -> engine::SceneObject& {
            auto& dot = zone.CreateChild("Dot");
            dot.AddComponent<engine::RectTransform>(engine::Vector2{40, 40});
            dot.AddComponent<engine::Image>();
            dot.CreateChild("Current");
            return dot;
        };
        return root;
    };
}

// A launcher of profile 1001 with both helps, injected through the scene's container, the
// analytics front and a web client that records its hits.
class TutoInGameTest : public ::testing::Test {
protected:
    TutoInGameTest() {
        auto& analytics =
            engine.CreateObject(AnalyticsSendEvent::ObjectName).AddComponent<AnalyticsSendEvent>();
        analytics.InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(),
                                 std::make_shared<AnalyticsProfile>());
        web = &engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();

        // The bindings and the launcher component must both exist before InjectGameObject runs,
        // because that call hands the services to the components already on the object.
        container.Bind(std::make_shared<ProfilePersistentDataManager>(prefs));
        container.Bind<Havlora::IProfilesProvider>(profiles);
        container.Bind<Havlora::IGameProgressStore>(store);
        auto& object = engine.CreateObject("Help");
        launcher = &object.AddComponent<TutoInGame>();
        // Two names that differ let `made` tell which of the launcher's templates was copied.
        launcher->tuto = Help("tuto", made);
        launcher->tutoSecond = Help("tutoSecond", made);
        container.InjectGameObject(object);
        opens = launcher->OnOpenTuto.Connect([this] { ++openCount; });
        closes = launcher->OnCloseTuto.Connect([this] { ++closeCount; });
    }

    void Played(std::map<std::string, std::int32_t> games) {
        // Replaces the whole map, so worlds from an earlier case do not linger. UnlockedMasks is
        // left as it was and has to be set separately.
        store->progress.NumberOfGamesPlayedByWorld = games;
    }
    // The three flags as stored: none when never written.
    std::vector<std::optional<int>> StoredFlags() const {
        std::vector<std::optional<int>> flags;
        for (const std::string& key : {firstKey, secondKey, endKey}) {
            // Asks HasKey first, so that a flag never written stays distinct from one stored as 0;
            // the map cases use both.
            flags.push_back(prefs->HasKey(key) ? std::optional<int>(prefs->GetInt(key)) : std::nullopt);
        }
        return flags;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& hit : web->EventHits()) {
            events.push_back(hit.action);
        }
        return events;
    }
    UItutoInGame* Shown() {
        for (const auto& root : engine.Scenes().Active().Roots()) {
            // Looks just one level below the scene's roots, which is where a help prefab puts its
            // copy when its parent is a root.
            for (const auto& child : root->Children()) {
                // A closed help can still hang in the tree until it is removed, so one already
                // marked destroyed counts as not shown.
                if (auto* help = child->GetComponent<UItutoInGame>(); help && !child->IsDestroyed()) {
                    return help;
                }
            }
        }
        return nullptr;
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    std::shared_ptr<FakeProfiles> profiles = std::make_shared<FakeProfiles>();
    std::shared_ptr<ProgressStore> store = std::make_shared<ProgressStore>();
    engine::Container container;
    platform::WebAnalyticsClient* web = nullptr;
    TutoInGame* launcher = nullptr;
    Made made;
    engine::Subscription opens;
    engine::Subscription closes;
    int openCount = 0;
    int closeCount = 0;
};

using Flags = std::vector<std::optional<int>>;
constexpr std::nullopt_t unset = std::nullopt;

struct MapCase {
    const char* name;
    std::map<std::string, std::int32_t> games;
    // Must hold exactly two entries, since the test reads both by index without checking the size.
    Flags before;    // first, second (the end flag is left unset)
    bool withSecond; // tutoSecond set
    Made shown;
    Flags after; // first, second, end
};

TEST_F(TutoInGameTest, TheMapHelpFollowsTheFlagsAndTheGamesPlayed) {
    // With no game played, only the first flag matters. After one game, a profile that saw the
    // first help gets the second; after two games in a world, the second is marked seen without
    // being shown. A profile that played without seeing the first help just has that flag set. So
    // each launch changes at most one flag: {1, unset} with W1 at 1 becomes {1, 1}, while {unset,
    // unset} becomes {1, unset}.
    const MapCase cases[] = {
        {"new profile", {}, {unset, unset}, true, {"tuto"}, {1, unset, unset}},
        {"new profile, first seen", {}, {1, unset}, true, {}, {1, unset, unset}},
        {"first game played", {{"W1", 1}}, {1, unset}, true, {"tutoSecond"}, {1, 1, unset}},
        {"first game played, no second help", {{"W1", 1}}, {1, 0}, false, {"tuto"}, {1, 1, unset}},
        {"both seen", {{"W1", 1}}, {1, 1}, true, {}, {1, 1, unset}},
        {"a world played twice", {{"W1", 1}, {"W2", 2}}, {1, unset}, true, {}, {1, 1, unset}},
        {"played but never saw the first", {{"W1", 1}}, {unset, unset}, true, {}, {1, unset, unset}},
        {"played twice but never saw the first", {{"W1", 2}}, {0, unset}, true, {}, {1, unset, unset}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by all cases, so each starts from unwritten keys.
        for (const std::string& key : {firstKey, secondKey, endKey}) {
            prefs->DeleteKey(key);
        }
        if (c.before[0]) {
            prefs->SetInt(firstKey, *c.before[0]);
        }
        if (c.before[1]) {
            prefs->SetInt(secondKey, *c.before[1]);
        }
        Played(c.games);
        launcher->tutoMap = true;
        // An empty prefab here makes the launcher fall back to the first template, although it is
        // still the second flag that gets set.
        launcher->tutoSecond = c.withSecond ? Help("tutoSecond", made) : engine::Prefab{};
        made.clear();
        openCount = closeCount = 0;

        launcher->LaunchManualy();
        EXPECT_EQ(made, c.shown);
        // A launch raises exactly one of the two signals: open when a help was made, close when
        // there was nothing to show.
        EXPECT_EQ(openCount, c.shown.empty() ? 0 : 1);
        EXPECT_EQ(closeCount, c.shown.empty() ? 1 : 0);
        EXPECT_EQ(StoredFlags(), c.after);
        EXPECT_EQ(store->fetchedFor, id);
    }
    EXPECT_TRUE(Events().empty()) << "the map's help sends no pause event";
}

TEST_F(TutoInGameTest, ANewProfileSeesEachMapHelpOnce) {
    launcher->tutoMap = true;
    // Of the five launches, the first and third show a help, while the second, fourth and fifth
    // find it already seen and close at once. That gives two opens and three closes.
    launcher->LaunchManualy();
    launcher->LaunchManualy();
    Played({{"W1", 1}});
    launcher->LaunchManualy();
    launcher->LaunchManualy();
    Played({{"W1", 2}});
    launcher->LaunchManualy();
    EXPECT_EQ(made, (Made{"tuto", "tutoSecond"}));
    EXPECT_EQ(openCount, 2);
    EXPECT_EQ(closeCount, 3);
}

struct EndCase {
    const char* name;
    std::vector<std::string> masks;
    std::optional<int> before;
    bool debriefScreen;
    Made shown;
    std::optional<int> after;
};

TEST_F(TutoInGameTest, TheEndHelpIsShownUntilSeenOrUntilAMaskIsWon) {
    // Here the second template is the usual one and the debrief screen takes the first. A won mask
    // suppresses the help and stores the flag as if it had been seen.
    const EndCase cases[] = {
        {"never seen", {}, unset, false, {"tutoSecond"}, 1},
        {"never seen, on the debrief screen", {}, unset, true, {"tuto"}, 1},
        {"seen", {}, 1, false, {}, 1},
        {"a mask won", {"mask1"}, unset, false, {}, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->DeleteKey(endKey);
        if (c.before) {
            prefs->SetInt(endKey, *c.before);
        }
        Played({{"W1", 1}});
        store->progress.UnlockedMasks = c.masks;
        launcher->tutoGameEnd = true;
        launcher->debriefScreen = c.debriefScreen;
        made.clear();
        // Hits pile up over the cases, so each case compares against the count before its launch.
        const auto eventsBefore = Events().size();

        launcher->LaunchManualy();
        EXPECT_EQ(made, c.shown);
        // One game has been played, yet the two map flags stay unwritten: the end mode touches its
        // own flag alone.
        EXPECT_EQ(StoredFlags(), (Flags{unset, unset, c.after}));
        EXPECT_EQ(Events().size() - eventsBefore, c.shown.empty() ? 0u : 1u);
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"Pause_Tuto", "Pause_Tuto"}));
}

TEST_F(TutoInGameTest, TheGlobalSwitchHidesEveryUnforcedHelpAndLeavesTheFlagsAlone) {
    engine.Settings().SetInt("tutoDisplay", 1);
    struct Launcher {
        bool map, end;
        std::map<std::string, std::int32_t> games;
        std::vector<std::string> masks;
    };
    // Each of these four launches closes once, which accounts for the count of four below.
    const Launcher launchers[] = {{true, false, {}, {}},
                                  {true, false, {{"W1", 1}}, {}}, // would mark the first help seen
                                  {false, true, {}, {}},
                                  {false, true, {{"W1", 1}}, {"mask1"}}}; // would mark the end help seen
    for (const Launcher& l : launchers) {
        launcher->tutoMap = l.map;
        launcher->tutoGameEnd = l.end;
        Played(l.games);
        store->progress.UnlockedMasks = l.masks;
        launcher->LaunchManualy();
    }
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(closeCount, 4);
    EXPECT_EQ(openCount, 0);
    EXPECT_EQ(StoredFlags(), (Flags{unset, unset, unset}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(TutoInGameTest, AForcedHelpShowsEveryTimeAndStillRecordsTheFlags) {
    engine.Settings().SetInt("tutoDisplay", 1); // forced helps ignore the switch
    launcher->tutoTotal = true;
    launcher->tutoMap = true;
    // The second launch finds the flag already set by the first and still shows the help again.
    launcher->LaunchManualy();
    launcher->LaunchManualy();
    EXPECT_EQ(StoredFlags(), (Flags{1, unset, unset}));
    // Forcing skips the "already seen" check but not the choice of template: one game played still
    // switches from the first help to the second.
    Played({{"W1", 1}});
    launcher->LaunchManualy();
    launcher->LaunchManualy();
    EXPECT_EQ(made, (Made{"tuto", "tuto", "tutoSecond", "tutoSecond"}));
    EXPECT_EQ(StoredFlags(), (Flags{1, 1, unset}));
    EXPECT_EQ(openCount, 4);
    EXPECT_EQ(closeCount, 0);
    EXPECT_TRUE(Events().empty());

    launcher->tutoMap = false;
    launcher->tutoGameEnd = true;
    // Either a set flag or a won mask would hide an unforced end help. With both in place, the
    // fifth copy can come from forcing alone.
    prefs->SetInt(endKey, 1);
    store->progress.UnlockedMasks = {"mask1"};
    launcher->LaunchManualy();
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Pause_Tuto"}));
}

TEST_F(TutoInGameTest, APauseMenuHelpShowsOnlyWhenForcedAndRecordsNothing) {
    // With neither the map nor the end mode set, an unforced launch has nothing to show and just
    // closes.
    launcher->LaunchManualy();
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(closeCount, 1);

    launcher->tutoTotal = true;
    launcher->LaunchManualy();
    EXPECT_EQ(made, Made{"tuto"});
    EXPECT_EQ(StoredFlags(), (Flags{unset, unset, unset}));
    // The pause event goes out for a help shown outside the map, even though no flag is stored for
    // it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Pause_Tuto"}));
}

TEST_F(TutoInGameTest, TheCopyStandsAtTheOriginAndPlayingClosesThroughTheLauncher) {
    launcher->tutoTotal = true;
    launcher->LaunchManualy();
    UItutoInGame* help = Shown();
    ASSERT_NE(help, nullptr);
    // The template was placed at (3, 4, 0) and turned by 30 degrees, so zeros here prove that the
    // launcher resets the copy.
    EXPECT_EQ(help->Object().position, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(help->Object().eulerAngles, (engine::Vector3{0, 0, 0}));
    engine.Tick(frame);
    EXPECT_EQ(closeCount, 0);

    help->closeAndPlay();
    // The close signal comes at once, while removing the objects may take until the frames run
    // below.
    EXPECT_EQ(closeCount, 1);
    engine.Run(2, frame);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine.Find("Help help"), nullptr) << "nothing is left of the copy";
}

TEST_F(TutoInGameTest, AHelpOutlivingItsLauncherClosesWithoutIt) {
    launcher->tutoTotal = true;
    launcher->LaunchManualy();
    UItutoInGame* help = Shown();
    ASSERT_NE(help, nullptr);
    // After the next tick the launcher pointer must not be used. The help has to survive this, so
    // the copy cannot depend on the launcher's object.
    engine.Destroy(launcher->Object());
    engine.Tick(frame);

    help->closeAndPlay();
    engine.Tick(frame);
    EXPECT_EQ(closeCount, 0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(TutoInGameTest, WithoutItsTemplateTheLauncherReportsAndCloses) {
    launcher->tuto = {};
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "unforced");
        launcher->tutoTotal = forced;
        // One game played with the first help seen would normally call for the second help, which
        // is still set. The missing first template stops the launch before that choice, forced or
        // not.
        launcher->tutoMap = true;
        Played({{"W1", 1}});
        prefs->SetInt(firstKey, 1);
        closeCount = 0;
        const auto errorsBefore = log.Errors().size();

        launcher->LaunchManualy();
        // Fatal on purpose: it guarantees that the log has an entry before back() reads it.
        ASSERT_EQ(log.Errors().size(), errorsBefore + 1);
        EXPECT_EQ(log.Errors().back(), "The Object you want to instantiate is null");
        EXPECT_EQ(closeCount, 1);
        EXPECT_EQ(openCount, 0);
        EXPECT_TRUE(made.empty()) << "not even the second help";
        // The second flag stays unset, so a launch that failed is not recorded as a help seen.
        EXPECT_EQ(StoredFlags(), (Flags{1, unset, unset}));
    }
}

TEST_F(TutoInGameTest, ALauncherNeedsItsServices) {
    auto& bare = engine.CreateObject("Bare").AddComponent<TutoInGame>();
    // This launcher was created without going through the container, so it has no services to work
    // with.
    EXPECT_THROW(bare.LaunchManualy(), std::logic_error);
    EXPECT_THROW(bare.InjectBindings(nullptr, profiles, store), std::invalid_argument);
}

} // namespace
