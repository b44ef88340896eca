/*
 * Tests the built-in content of the worlds, from its templates up to a whole game. The first cases
 * apply the content to level configurations and check which feedbacks each world gets, then build
 * single objects such as monsters, rewards and popups and run the engine until their animations
 * have played out. One case copies the templates onto a tooth as components. The last fixture
 * joins it all: a bank with one world, a mouth of five teeth and a locker, played to the end with
 * a simulated brush.
 */
#include "game/content/WorldContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "bridge/camera/CircularUnlocker.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/ComponentTools.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioFeedback.h"
#include "game/collectibles/Collectible.h"
#include "game/content/MonsterTemplates.h"
#include "game/content/ToothTemplates.h"
#include "game/content/WorldVoiceFeedback.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/TovixEnemyAudioConfig.h"
#include "game/feedbacks/TovixMaskFeedback.h"
#include "game/loop/TovixGame.h"
#include "game/popups/ToothPopupFeedback.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/render/LayerController.h"
#include "game/render/Mouth.h"
#include "game/rewards/SpecialReward.h"
#include "game/rewards/ToothSpecialRewardsFeedback.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothAlertFeedback.h"
#include "game/teeth/ToothArrowAlert.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothCollectibleFeedback.h"
#include "game/teeth/ToothColorFeedback.h"
#include "game/teeth/ToothComboFeedback.h"
#include "game/teeth/ToothCompletionFeedback.h"
#include "game/teeth/ToothFoamBubbles.h"
#include "game/teeth/ToothGAFAnimationFeeddback.h"
#include "game/toothbrush/ToothbrushBeamFeedback.h"
#include "game/toothbrush/ToothbrushProjectileFeedback.h"
#include "game/toothbrush/ToothbrushTrackingFeedback.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

using EnemyType = TovixEnemy::EnemyType;
using ResourcesBankFixture::BankTest;

// A power of two is exact in a float, so 64 frames add up to one second without drift.
constexpr float kFrame = 1.0f / 64.0f;
const char* const kWorlds[] = {"Jungle", "Ocean", "Space"};

template <class Ptr>
std::multiset<std::type_index> TypesOf(const std::vector<Ptr>& list) {
    // A multiset, so that a feedback present twice does not pass for one.
    std::multiset<std::type_index> types;
    for (const auto& entry : list) {
        const auto& object = *entry;
        // typeid on the object gives its real class; on the pointer it would give the same pointer
        // type for every entry.
        types.insert(typeid(object));
    }
    return types;
}

class WorldContentTest : public ::testing::Test {
protected:
    // The states the animator is in after each frame, without repeats, while its object lives.
    std::vector<std::string> RunStates(const engine::ObjectHandle& monster, const engine::Animator& animator,
                                       int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames && !monster.expired(); ++i) {
            engine.Tick(kFrame);
            // The Tick may have removed the monster, and the animator with it, so the handle is
            // checked again before the animator is read.
            if (monster.expired()) {
                break;
            }
            const std::string name = animator.CurrentStateInfo().name;
            // Only neighbours are merged: Idle, Idle, Hit, Idle gives Idle, Hit, Idle.
            if (states.empty() || states.back() != name) {
                states.push_back(name);
            }
        }
        return states;
    }

    static bool Contains(const std::vector<std::string>& states, const std::string& name) {
        return std::find(states.begin(), states.end(), name) != states.end();
    }

    void ExpectNothingLogged() const {
        // Comparing with an empty list makes a failure print the unexpected messages.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{});
        EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{});
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

TEST_F(WorldContentTest, EveryWorldGetsItsTemplatesAndAnUnknownOneKeepsItsContent) {
    LevelConfigurationList list;
    for (const char* name : kWorlds) {
        list.MapLevelConfigurations.push_back(ResourcesBankFixture::World(name, {"m1"}));
    }
    list.MapLevelConfigurations.push_back(ResourcesBankFixture::World("Mars", {"m1"}));
    // Mars has no content of its own, so three of the four worlds count.
    EXPECT_EQ(WorldContent().Apply(list), 3);
    const auto& worlds = list.MapLevelConfigurations;

    // The sets are compared whole, so a missing, an additional or a doubled feedback fails.
    const std::multiset<std::type_index> toothTypes{
        typeid(ToothCollectibleFeedback),   typeid(ToothFoamBubbles),
        typeid(ToothGAFAnimationFeeddback), typeid(ToothArrowAlert),
        typeid(ToothAlertFeedback),         typeid(ToothComboFeedback),
        typeid(ToothCompletionFeedback),    typeid(ToothSpecialRewardsFeedback),
        typeid(ToothPopupFeedback),         typeid(WorldVoiceFeedback),
        typeid(TovixMaskFeedback)};
    const std::multiset<std::type_index> brushTypes{typeid(ToothbrushBeamFeedback),
                                                    typeid(ToothbrushProjectileFeedback),
                                                    typeid(ToothbrushTrackingFeedback)};
    std::set<std::string> bossNames;
    for (std::size_t i = 0; i < 3; ++i) {
        const LevelConfig& level = worlds[i].levelConfig;
        ASSERT_NE(level.EnemiesFeedback(), nullptr) << kWorlds[i];
        std::multiset<EnemyType> types;
        for (const auto& entry : level.EnemiesFeedback()->EnemiesPrefab) {
            types.insert(entry.MonsterType);
            EXPECT_TRUE(entry.Build);
        }
        EXPECT_EQ(types, (std::multiset<EnemyType>{EnemyType::MonsterType1, EnemyType::MonsterType2,
                                                   EnemyType::MonsterType3, EnemyType::BossType1}));
        EXPECT_TRUE(level.EnemiesFeedback()->RootMaskLeft && level.EnemiesFeedback()->RootMaskRight &&
                    level.EnemiesFeedback()->RootMaskTopLeft && level.EnemiesFeedback()->RootMaskTopRight);
        EXPECT_EQ(TypesOf(level.ToothFeedbacks()), toothTypes) << kWorlds[i];
        EXPECT_EQ(TypesOf(level.ToothbrushFeedbacks()), brushTypes) << kWorlds[i];
        // back() is the boss as long as the boss stays the last entry of the list.
        bossNames.insert(
            level.EnemiesFeedback()->EnemiesPrefab.back().Build(engine.CreateObject("t")).Name());
    }
    EXPECT_EQ(bossNames.size(), 3u); // each world has its own look
    // The unknown world is reported but not filled: its feedbacks stay empty.
    EXPECT_EQ(worlds[3].levelConfig.EnemiesFeedback(), nullptr);
    EXPECT_TRUE(worlds[3].levelConfig.ToothFeedbacks().empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"WorldContent : no content for the world 'Mars'"});

    // Teeth drawn as raw images change colour too.
    WorldContent withImages;
    // The list of expected types above has no ToothColorFeedback; this flag adds it.
    withImages.TeethCarryRawImage = true;
    const auto made = withImages.Make("Ocean");
    ASSERT_TRUE(made);
    EXPECT_EQ(TypesOf(made->tooth).count(typeid(ToothColorFeedback)), 1u);
}

// Each monster, the boss included, spawns, attacks, plays its hit at every brushed second and,
// killed or sent away, plays its death and removes itself.
TEST_F(WorldContentTest, AMonsterOfEachTemplateLivesItsWholeLife) {
    const auto theme = *WorldTheme::Of("Space");
    for (const EnemyType type :
         {EnemyType::MonsterType1, EnemyType::MonsterType2, EnemyType::MonsterType3, EnemyType::BossType1}) {
        for (const bool killed : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + (killed ? " killed" : " sent away"));
            auto& tooth = engine.CreateObject("Tooth");
            engine::SceneObject& root = MonsterTemplates::Monster(theme, type).Build(tooth);
            // The handle does not keep the monster alive. The raw enemy and animator pointers are
            // good only until it expires, which is why it is tested first below.
            const engine::ObjectHandle monster = root.Handle();
            auto* enemy = root.GetComponent<TovixEnemy>();
            ASSERT_NE(enemy, nullptr);
            const engine::Animator* animator = enemy->MonsterAnimations.lock().get();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->Object().Name(), "Animation");

            // 96 frames are a second and a half, time for the spawn and the first attack to play
            // and fall back to idle.
            auto states = RunStates(monster, *animator, 96);
            EXPECT_EQ(states, (std::vector<std::string>{"Spawn", "Attack", "Idle"}));
            ASSERT_NE(enemy->AudioInstance(), nullptr);
            EXPECT_NE(enemy->AudioInstance()->DieAudioOutput(), nullptr);
            EXPECT_GE(enemy->RandomTalkSound, 0);

            std::vector<std::string> seen;
            int seconds = 0;
            if (killed) {
                // Without a save the boss falls at the first second.
                const int life = type == EnemyType::BossType1 ? 1 : TovixEnemy::MonsterLife;
                // One brushed second is one Brushing call and up to 64 frames. The handle is
                // tested before IsAlreadyDead, as enemy is gone with the monster, and 2 * life
                // bounds the loop should the monster not die.
                while (!monster.expired() && !enemy->IsAlreadyDead() && seconds < 2 * life) {
                    enemy->Brushing();
                    ++seconds;
                    for (const auto& state : RunStates(monster, *animator, 64)) {
                        seen.push_back(state);
                    }
                }
                EXPECT_EQ(seconds, life);
                // The blow that kills leads to Death and not to Hit, so a life of 1 shows no hit.
                EXPECT_EQ(Contains(seen, "Hit"), life > 1);
            } else {
                enemy->Die();
            }
            // A killed monster may have played its death inside the loop above and be gone; this
            // then adds nothing, and the check covers what both runs have seen.
            for (const auto& state : RunStates(monster, *animator, 3 * 64)) {
                seen.push_back(state);
            }
            EXPECT_TRUE(Contains(seen, "Death"));
            EXPECT_TRUE(monster.expired()) << "still there after its death animation";
            // The next pass builds its own tooth, so this one is cleared away first.
            engine.Destroy(tooth);
            engine.Tick(kFrame);
        }
    }
    ExpectNothingLogged();
}

TEST_F(WorldContentTest, ACoinCarriesABodyAndItsSprites) {
    auto& thrower = engine.CreateObject("Tooth");
    engine::SceneObject& coin = ToothTemplates::Coin(*WorldTheme::Of("Jungle"))(thrower);
    EXPECT_NE(coin.GetComponent<Collectible>(), nullptr);
    EXPECT_NE(coin.GetComponent<engine::Rigidbody2D>(), nullptr);
    std::vector<std::string> names;
    for (const auto& child : coin.Children()) {
        EXPECT_NE(child->GetComponent<engine::SpriteRenderer>(), nullptr) << child->Name();
        names.push_back(child->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"coin", "coin_glow"}));
    engine.Tick(kFrame);
    // By the end of the first frame the collectible must have found the renderers of both
    // children.
    EXPECT_EQ(coin.GetComponent<Collectible>()->Renderers().size(), 2u);
    ExpectNothingLogged();
}

// The animations of rewards and popups end them: a collected reward is told and flies, a missed
// one goes; a popup ends after its length, or at once on "End".
TEST_F(WorldContentTest, RewardAndPopupAnimationsEndThem) {
    const auto theme = *WorldTheme::Of("Ocean");
    auto& tooth = engine.CreateObject("Tooth");
    // A won reward looks for the object with this tag as the goal of its flight.
    engine.CreateObject("RewardIcon").SetTag(SpecialReward::TargetTag);
    for (const bool win : {true, false}) {
        engine::SceneObject& reward = ToothTemplates::Reward(theme, win)(tooth);
        const engine::ObjectHandle handle = reward.Handle();
        engine.Run(8, kFrame);
        // The same bool picks the reward's template and tells whether it is collected, so each
        // pass follows one of the two endings.
        reward.GetComponent<SpecialReward>()->Collect(win);
        engine.Run(64, kFrame);
        if (win) {
            ASSERT_FALSE(handle.expired());
            EXPECT_FALSE(reward.GetComponent<engine::Animator>()->Enabled()); // the flight took over
        } else {
            EXPECT_TRUE(handle.expired());
        }
    }

    for (const bool ended : {false, true}) {
        auto popup = ToothTemplates::PopupTemplate(theme, TovixHavlora::EPopupID::Good, "PopupGood");
        engine::SceneObject& shown = popup.Build(tooth);
        EXPECT_EQ(shown.GetComponent<TovixHavlora::Popup>()->ID(), TovixHavlora::EPopupID::Good);
        const engine::ObjectHandle handle = shown.Handle();
        engine.Run(16, kFrame);
        // A quarter of a second in, the label must be fully opaque.
        EXPECT_FLOAT_EQ(shown.FindChild("Label")->GetComponent<engine::SpriteRenderer>()->color.a, 1);
        if (ended) {
            shown.GetComponent<engine::Animator>()->SetTrigger("End");
        }
        // Counted on top of the 16 frames already run, so a popup left alone gets a quarter of a
        // second beyond its length, while one told to end has only a quarter of a second to go.
        const int frames = ended ? 16 : static_cast<int>(ToothTemplates::PopupLength / kFrame);
        engine.Run(frames, kFrame);
        EXPECT_TRUE(handle.expired()) << ended;
    }
    ExpectNothingLogged();
}

TEST_F(WorldContentTest, TheTemplatesCopyOntoATooth) {
    const auto made = WorldContent().Make("Jungle");
    ASSERT_TRUE(made);
    auto& tooth = engine.CreateObject("Tooth");
    using TovixCore::ComponentTools;
    auto& enemies = ComponentTools::CopyComponentToObject<TovixFeedback>(*made->enemies, tooth);
    // The copy is made through the base type. The cast throws if the real class was lost on the
    // way; the four entries are three monsters and the boss.
    EXPECT_EQ(dynamic_cast<EnemiesFeedback&>(enemies).EnemiesPrefab.size(), 4u);
    for (const auto& source : made->tooth) {
        const TovixFeedback& original = *source;
        auto& copy = ComponentTools::CopyComponentToObject<TovixFeedback>(original, tooth);
        EXPECT_EQ(typeid(copy), typeid(original));
    }
    for (const auto& source : made->toothbrush) {
        const TovixFeedback& original = *source;
        auto& copy = ComponentTools::CopyComponentToObject<TovixFeedback>(original, tooth);
        EXPECT_EQ(typeid(copy), typeid(original));
    }
    // The editor-set fields come along.
    auto* coins = tooth.GetComponent<ToothCollectibleFeedback>();
    ASSERT_NE(coins, nullptr);
    // The type checks above would accept components with default values, so the values are read as
    // well.
    EXPECT_TRUE(coins->CoinPrefab);
    auto* popups = tooth.GetComponent<ToothPopupFeedback>();
    ASSERT_NE(popups, nullptr);
    EXPECT_FLOAT_EQ(popups->GreatThreshold, ToothTemplates::GreatThreshold);
    EXPECT_EQ(popups->MissPopup.ID, TovixHavlora::EPopupID::Bad);
    auto* beam = tooth.GetComponent<ToothbrushBeamFeedback>();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->EffectPrefab);
    EXPECT_EQ(beam->BeamObjectName, "Beam");
    auto* projectiles = tooth.GetComponent<ToothbrushProjectileFeedback>();
    ASSERT_NE(projectiles, nullptr);
    EXPECT_TRUE(projectiles->ProjectilePrefab);
}

// A whole short game of the Jungle with its templates, brushed where the objective asks.
class WorldContentGameTest : public BankTest {
protected:
    WorldContentGameTest() {
        connector->current = ResourcesBankFixture::Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        auto world = ResourcesBankFixture::World("Jungle", {"a1", "a2"});
        world.PercentToWin = 50;
        // Applied before Make, which gets a copy of the world: content added later would not reach
        // the bank's list.
        EXPECT_TRUE(WorldContent().Apply(world));
        bank = &Make({world}, ItemConfigFixture::Shop());
        bank->SetWorldConfig(world);
        data = &engine.CreateObject("GameDataManager")
                    .AddComponent<GameDataManager>(TovixGameConfig{10, 60, 50});
        auto& camera = engine.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();

        auto& root = engine.CreateObject("Game");
        root.AddComponent<Mouth>();
        // The mouth's animator has to know the parameter named by the alert feedback; a single
        // state without a clip is enough to carry it.
        auto mouthController = std::make_shared<engine::AnimatorController>();
        mouthController->parameters = {
            {ToothAlertFeedback::AlertParameter, engine::AnimatorParameterType::Bool}};
        mouthController->states = {{"Mouth", std::nullopt, 1, {}}};
        root.AddComponent<engine::Animator>(mouthController);
        // The index gives both place and zone. Tooth 3 stands at x = 3 - 2 = 1 and y = -1 and
        // takes the brush position with value 3.
        for (int z = 0; z < 5; ++z) {
            auto& toothObject = root.CreateChild("Tooth" + std::to_string(z));
            toothObject.position = {static_cast<float>(z) - 2, z % 2 == 0 ? 1.0f : -1.0f, 0};
            auto& tooth = toothObject.AddComponent<Tooth>();
            tooth.position = static_cast<ToothbrushPosition>(z);
            auto& picture = toothObject.CreateChild("Picture");
            picture.AddComponent<engine::Image>();
            picture.AddComponent<ToothChangeColor>().steps = {
                {0.6f, 0.6f, 0.4f, 1}, {0.8f, 0.8f, 0.7f, 1}, engine::Color::White()};
            tooth.Representation = picture.Handle();
        }
        auto& locker = root.CreateChild("Locker");
        lock = &locker.AddComponent<CircularUnlocker>();
        lock->jaugePosition = locker.CreateChild("JaugePosition").Handle();
        lock->zoneHead = locker.CreateChild("ZoneHead").Handle();
        auto& gameObject = root.CreateChild("TovixGame");
        gameObject.AddComponent<LayerController>();
        game = &gameObject.AddComponent<TovixGame>();
        // The game holds the locker weakly, while the scene owns it. The link is made before the
        // first Tick.
        game->_Locker = lock->WeakFromThis<CircularUnlocker>();
    }

    ResourcesBank* bank = nullptr;
    GameDataManager* data = nullptr;
    CircularUnlocker* lock = nullptr;
    TovixGame* game = nullptr;
};

TEST_F(WorldContentGameTest, AWholeGameKillsMonstersCreditsCoinsAndSaves) {
    // Read before the first frame, so that the differences at the end come from this game.
    const GameData before = bank->LoadForCurrentProfile();
    // Handles are ordered by ownership, which stays the same after a monster has gone. Dead
    // monsters therefore remain counted once each, and a new one at a reused address is not
    // mistaken for an old one.
    std::set<engine::ComponentHandle<TovixEnemy>, std::owner_less<engine::ComponentHandle<TovixEnemy>>>
        monsters;
    int frames = 0;
    // At most 90 simulated seconds, so a game that does not end fails the check below instead of
    // hanging.
    while (!game->IsGameEnd() && frames < 90 * 64) {
        if (game->IsGameStart()) {
            // The brush follows the objective, as a well-behaved child's would.
            FaceDetectionManager::OnToothbrushPosition.Raise(game->CurrentObjectivePosition());
        }
        engine.Tick(kFrame);
        ++frames;
        for (const auto& handle : game->TeethInGame()) {
            // Teeth are held weakly; for one that has gone the inner loop runs over an empty list.
            // Looking after each Tick catches monsters that are killed long before the end.
            auto tooth = handle.lock();
            for (TovixEnemy* enemy :
                 tooth ? tooth->Object().GetComponentsInChildren<TovixEnemy>() : std::vector<TovixEnemy*>{}) {
                monsters.insert(enemy->WeakFromThis<TovixEnemy>());
            }
        }
    }
    ASSERT_TRUE(game->IsGameEnd());
    engine.Run(4 * 64, kFrame); // what the end started plays out

    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_GT(monsters.size(), 1u); // one per objective zone at least
    EXPECT_TRUE(data->MaxComboValue > 0 || data->ComboIndex > 0);
    EXPECT_GT(data->CollectiblesCount, 0);
    // The earlier state is a copy that the game could not change, so the bank is asked again for
    // the new one.
    const GameData after = bank->LoadForCurrentProfile();
    ASSERT_EQ(after.Levels.size(), before.Levels.size());
    EXPECT_EQ(after.Levels.front().NbFinishedGame, before.Levels.front().NbFinishedGame + 1);
    EXPECT_GT(after.SoftCurrency, before.SoftCurrency);
}

} // namespace
} // namespace Havlora
