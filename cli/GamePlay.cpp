/*
 * Drives a loaded game scene frame by frame until the game has ended and its late work has had
 * time to finish. Each step ticks the engine and then observes it, turning changes of state into
 * record entries, while events connected beforehand write to the same record during the tick. The
 * scripted child acts through the simulated camera and, for the spit alert, through pointer input
 * that a later frame reads. Once the loop is over, the debrief and the brushing are gathered from
 * the scene, the bank and the backend. The connections and lambdas refer to locals of Play, so
 * their order of declaration matters.
 */
#include "cli/GamePlay.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "app/game/UIOnDebrief.h"
#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARMasks.h"
#include "bridge/ar/ARObject.h"
#include "bridge/profiles/Profile.h"
#include "cli/AppSession.h"
#include "cli/DebriefTexts.h"
#include "cli/EnemyWatcher.h"
#include "cli/ProgressBar.h"
#include "cli/Snapshot.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/hud/UIGameCanvas.h"
#include "game/hud/UIGameTimerGauge.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/tutorials/BubblesTutorial.h"
#include "game/tutorials/MonsterBossTutorial.h"
#include "game/tutorials/MonsterTutorial.h"
#include "game/tutorials/StartBrushingTutorial.h"
#include "game/tutorials/TovixTutorial.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"

namespace TovixCli {

namespace {

// After the end: the save and the brushing record are sent at late frames.
constexpr double kAfterEndSeconds = 2;
// The longest the end panels take to bring the debrief.
constexpr double kDebriefWaitSeconds = 10;
// Beyond the game's length: the face lock, the intro and the pauses a child may take.
constexpr double kGraceSeconds = 600;

// Depth first, a parent before its children, so the outermost tagged object on a branch is found.
const engine::SceneObject* FindTagged(const engine::SceneObject& object, const std::string& tag) {
    if (object.Tag() == tag) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (const auto* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// The camera picture panel's shape, which the phone films for: the panel stays hidden until the
// camera is ready, so it is looked for among hidden objects too.
float ShownAspect(engine::Engine& engine) {
    const engine::SceneObject* panel = nullptr;
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            // Once a panel is found the remaining roots are passed over, so the first in scene
            // order is kept.
            if (panel == nullptr) {
                panel = FindTagged(*root, Havlora::ARObject::CameraRendererTag);
            }
        }
    }
    const auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return 0;
    }
    const engine::Vector2 size = rect->RectSize();
    // Width over height: a panel of 900 by 1200 gives 0.75. Zero stands for no usable shape, here
    // for an empty panel and above for a missing one.
    return size.x > 0 && size.y > 0 ? size.x / size.y : 0;
}

// Searches the object itself as well as its descendants, and takes the first match when a name
// occurs more than once.
engine::SceneObject* FindNamed(engine::SceneObject& object, const std::string& name) {
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (auto* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// An object of the loaded scenes by name, hidden ones too; null for none.
engine::SceneObject* FindNamed(engine::Engine& engine, const std::string& name) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (auto* found = FindNamed(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Takes the first component of the type in scene and root order; a second one elsewhere goes
// unnoticed.
template <class T>
T* FindInLoaded(engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
    }
    return nullptr;
}

nlohmann::json SentBrushingJson(const platform::SimulatedBrushingRecord& brushing) {
    // Processed data that parses is nested as JSON; text that does not parse is kept as a plain
    // string, so the record loses nothing.
    const nlohmann::json processed =
        engine::json::Parse(brushing.processedData).value_or(nlohmann::json(brushing.processedData));
    return {{"sent", true},
            {"game", brushing.game},
            {"duration", brushing.duration},
            {"goalDuration", brushing.goalDuration},
            {"quality", brushing.quality},
            {"coins", brushing.coins},
            {"points", brushing.points},
            {"timestampMs", brushing.timestampMs},
            {"processedData", processed}};
}

// The game's own copy has no backend fields, so game and timestampMs are left out and "sent" is
// false. The caller tells the two forms apart by that flag.
nlohmann::json KeptBrushingJson(const Havlora::BrushingBuilder& builder, const engine::WallClock& clock) {
    const Havlora::Brushing brushing = builder.ToBrushing(Havlora::LocalNow(clock));
    const nlohmann::json processed =
        engine::json::Parse(brushing.ProcessedData).value_or(nlohmann::json(brushing.ProcessedData));
    return {{"sent", false},
            {"duration", brushing.Duration},
            {"goalDuration", brushing.GoalDuration},
            {"quality", brushing.Quality},
            {"coins", brushing.Coins},
            {"points", brushing.Points},
            {"processedData", processed}};
}

// Seconds per zone of the brushing record, in its order, named in the debrief's language.
std::vector<ZoneSeconds> ZonesOf(const Havlora::BrushingBuilder* builder, const DebriefTexts& texts) {
    // The passes of a zone are summed into one figure, and a zone without passes stays in the list
    // with 0 seconds.
    std::vector<ZoneSeconds> zones;
    if (builder == nullptr) {
        return zones;
    }
    for (const Havlora::HVBrushingZone& zone : builder->Data().brushingZones) {
        double total = 0;
        for (const Havlora::HVBrushingPass& pass : zone.BrushingPasses) {
            // Effective time is counted in tenths of a second: passes of 25 and 10 add 2.5 and
            // 1.0, giving 3.5. Dividing by 10.0 and not 10 keeps the fraction.
            total += pass.EffectiveTime / 10.0;
        }
        zones.push_back({zone.ZoneKey, texts.Text(zone.ZoneKey), total});
    }
    return zones;
}

// The guided step as the record names it; empty for none.
std::string StepName(const Havlora::TovixTutorialObject* step) {
    if (step == nullptr) {
        return {};
    }
    if (dynamic_cast<const Havlora::StartBrushingTutorial*>(step) != nullptr) {
        return "start brushing";
    }
    if (dynamic_cast<const Havlora::BubblesTutorial*>(step) != nullptr) {
        return "bubbles";
    }
    // Tested before the plain monster step, so that a step matching both types is named as the
    // boss.
    if (dynamic_cast<const Havlora::MonsterBossTutorial*>(step) != nullptr) {
        return "boss";
    }
    if (dynamic_cast<const Havlora::MonsterTutorial*>(step) != nullptr) {
        return "monster";
    }
    // A step of another type still gets a name, because an empty one would read as no step at all.
    return "step";
}

// The brushings the backend holds for a profile of an account; none for the offline child.
std::size_t SentBrushings(AppSession& session, const std::shared_ptr<Havlora::Profile>& profile) {
    // The offline child has nothing on the backend, so the count stays 0 before and after a game
    // and Play falls back to the brushing the game kept.
    if (profile == nullptr || profile->IsLocal()) {
        return 0;
    }
    return session.Backend().Store().Brushings(profile->ID()).size();
}

} // namespace

TovixApp::GameScene::Handles GamePlay::Find(engine::Engine& engine) {
    TovixApp::GameScene::Handles handles;
    handles.game = FindInLoaded<TovixHavlora::TovixGame>(engine);
    // The game decides whether there is a game scene at all: without it the shared instances are
    // not asked for, and the handles stay null.
    if (handles.game == nullptr) {
        return handles;
    }
    handles.gameData = Havlora::GameDataManager::Instance();
    handles.debrief = FindInLoaded<Havlora::DebriefingBrushing>(engine);
    handles.bank = Havlora::ResourcesBank::Instance();
    handles.canvas = FindInLoaded<Havlora::UIGameCanvas>(engine);
    handles.gauge = FindInLoaded<Havlora::UIGameTimerGauge>(engine);
    handles.debriefHooks = FindInLoaded<TovixApp::UIOnDebrief>(engine);
    return handles;
}

GamePlay::Result GamePlay::Play(AppSession& session, const TovixApp::GameScene::Handles& scene,
                                const std::shared_ptr<Havlora::Profile>& profile, const Options& options,
                                std::ostream& out) {
    // Only these two handles are required. The debrief, bank and hooks are checked where they are
    // used, and a scene lacking them still plays.
    if (scene.game == nullptr || scene.gameData == nullptr) {
        throw std::runtime_error("the game scene has no game");
    }
    engine::Engine& engine = session.Engine();
    // The fallback refers to the engine and the options, both of which last for the whole call.
    const std::function<void()> tick =
        options.tick ? options.tick : std::function<void()>([&] { engine.Tick(options.frameStep); });
    TovixHavlora::TovixGame& game = *scene.game;
    Havlora::GameDataManager& gameData = *scene.gameData;
    // One model is shared between the camera script and the code below that times the button taps,
    // so both act as the same child.
    auto child = std::make_shared<ChildModel>(options.child);
    session.Phone().CameraController().SetChild(platform::ScriptedChild(ChildModel::ScriptOf(child)));
    // The camera's picture fills the panel stretched: the child is filmed for the panel's shape.
    session.Phone().CameraController().SetShownAspect(ShownAspect(engine));
    // Counted before the first frame: a higher count at the end is how Play knows that this game's
    // brushing reached the backend.
    const std::size_t brushingsBefore = SentBrushings(session, profile);

    Result result;
    GameRecord& record = result.record;
    // Record times are engine time, not the wall clock, so pacing the run does not alter them.
    const auto now = [&] { return engine.GetTime().time; };
    // The handlers write into the record by reference, so the connections are held in locals of
    // this call, declared after the result they write to.
    const auto combo =
        Havlora::GameDataManager::OnComboEvent.Connect([&] { record.Combo(now(), gameData.ComboIndex); });
    const auto comboReset =
        Havlora::GameDataManager::OnComboResetEvent.Connect([&] { record.ComboReset(now()); });
    const auto coins = Havlora::GameDataManager::OnCollectiblesCountChange.Connect(
        [&](std::int32_t total) { record.Coins(now(), total); });
    const auto boss = Havlora::GameDataManager::OnBossSpawn.Connect([&] { record.BossSpawn(now()); });
    // The last frame of play, before the end takes anything away.
    Snapshot snapshot(engine.Assets());
    // Taken inside the end event, during the tick. By the time the loop sees IsGameEnd, that tick
    // has run on and the scene may have changed.
    const auto ending = game.OnGameEnd().Connect([&] {
        if (options.snapshot) {
            result.lastFrame = snapshot.Take(engine, session.Phone().CameraController());
        }
    });

    ProgressBar bar(out, options.progressBar);
    // Declared after the result, so it is destroyed first and does not outlive the record it
    // refers to.
    EnemyWatcher enemies(record, now);
    // What the record was last told. Entries are written only on a difference, and the -1 values
    // make the first objective or zone from 0 up count as one.
    struct Watched {
        int objective = -1;
        std::int32_t zone = -1;
        std::int32_t hint = -1;
        bool paused = false;
        bool alert = false;
        const Havlora::TovixTutorialObject* step = nullptr;
    } last;
    // A first game's lesson; none in any later game, whose scene drops it.
    const auto tutorial = [&]() -> std::weak_ptr<Havlora::TovixTutorial> {
        // The lesson is held weakly, so the game stays free to drop it during play; each frame
        // locks it again before reading its step.
        auto* object = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag);
        auto* found = object != nullptr ? object->GetComponent<Havlora::TovixTutorial>() : nullptr;
        return found != nullptr ? found->WeakFromThis<Havlora::TovixTutorial>()
                                : std::weak_ptr<Havlora::TovixTutorial>();
    }();
    std::string stepName;
    // The interface: the spit alert the child taps away, the end panels as they show.
    using TovixApp::GameScene;
    engine::SceneObject* spitAlert = FindNamed(engine, GameScene::SpitAlertName);
    // Looked for under the alert only, so a button of the same name elsewhere is not taken. These
    // raw pointers are found once and used each frame, so the objects must last until play is
    // over.
    engine::SceneObject* spitButton =
        spitAlert != nullptr ? FindNamed(*spitAlert, GameScene::SpitButtonName) : nullptr;
    std::vector<std::pair<engine::SceneObject*, bool>> endPanels;
    for (const char* name :
         {GameScene::CongratsPanelName, GameScene::DebriefPanelName, GameScene::AllWorldsPanelName}) {
        if (auto* panel = FindNamed(engine, name)) {
            // Every panel starts as not shown, so one already up at the first look is still
            // recorded.
            endPanels.emplace_back(panel, false);
        }
    }
    bool spitShown = false;
    double spitTapAt = 0;
    bool hooksSeen = false;
    const auto watchInterface = [&] {
        const bool shown = spitAlert != nullptr && spitAlert->ActiveInHierarchy();
        // Acts on the change, not the state: one entry as the alert appears and one as it goes,
        // however many frames it stays.
        if (shown != spitShown) {
            spitShown = shown;
            record.SpitAlert(now(), game.SessionTime, shown ? "shown" : "pressed");
            // The finger waits for the child's reaction, but at least one frame. With a reaction
            // of 0.5, an alert seen at second 10 is tapped from 10.5.
            spitTapAt = now() + std::max(child->ButtonReaction(), static_cast<double>(options.frameStep));
        }
        if (shown && spitButton != nullptr && now() >= spitTapAt) {
            // A finger on the button, read by the next frame.
            const engine::Rect area = engine::EventSystem::ScreenRect(*spitButton);
            // The centre of the button as laid out at this moment, in screen units, so the tap
            // follows a layout that has moved.
            const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
            engine::Input& input = engine.GetInput();
            input.PressPointer(centre);
            input.ReleasePointer(centre);
            // Tapped again only if the alert outlasts another reaction.
            spitTapAt = now() + std::max(child->ButtonReaction(), 1.0);
        }
        for (auto& [panel, wasShown] : endPanels) {
            // The flag follows the panel both ways, but only showing is recorded; a panel that
            // hides and shows again gets a second entry.
            if (panel->ActiveInHierarchy() != wasShown) {
                wasShown = !wasShown;
                if (wasShown) {
                    record.EndPanel(now(), panel->Name());
                }
            }
        }
        // The flag lets the hooks into the record once, on the first frame they report themselves
        // recorded, though they keep reporting it afterwards.
        if (scene.debriefHooks != nullptr && scene.debriefHooks->Recorded() && !hooksSeen) {
            hooksSeen = true;
            std::vector<std::pair<std::string, std::string>> keys;
            for (const auto& written : scene.debriefHooks->WrittenKeys()) {
                keys.emplace_back(written.key, written.value);
            }
            nlohmann::json events = nlohmann::json::array();
            for (const auto& sent : scene.debriefHooks->SentEvents()) {
                events.push_back({{"name", sent.name}, {"label", sent.label}, {"data", sent.data}});
            }
            record.DebriefHooks(now(), keys, events);
        }
    };
    const auto observe = [&] {
        watchInterface();
        // Objectives are not recorded before the game starts, so the intro and face lock leave no
        // entries of this kind.
        if (game.IsGameStart()) {
            const std::int32_t hint = session.Phone().CameraController().GameHint();
            // Any of the three changing writes a full entry, so a new hint within the same
            // objective repeats its objective and zone.
            if (game.CurrentObjectiveIndex() != last.objective || game.ZoneIndex != last.zone ||
                hint != last.hint) {
                last.objective = game.CurrentObjectiveIndex();
                last.zone = game.ZoneIndex;
                last.hint = hint;
                record.Objective(now(), game.SessionTime, last.objective, last.zone, hint);
            }
        }
        // The pause and the alert are followed apart, because either can begin or end while the
        // other lasts.
        if (game.IsGamePaused() != last.paused) {
            last.paused = game.IsGamePaused();
            record.Paused(now(), last.paused, "pause");
        }
        if (game.PauseInAlert() != last.alert) {
            last.alert = game.PauseInAlert();
            record.Paused(now(), last.alert, "alert");
        }
        const auto lesson = tutorial.lock();
        // An object can be marked destroyed while something still holds it, so locking alone is
        // not enough to read from it.
        const auto* step = lesson != nullptr && !lesson->IsDestroyed() ? lesson->CurrentTutorial() : nullptr;
        // The old pointer is only compared and never followed, since its step may have gone by
        // now. The name is kept as text for the progress bar.
        if (step != last.step) {
            last.step = step;
            stepName = StepName(step);
            record.TutorialStep(now(), stepName);
        }
        // The teeth appear only after the first frame of the game, so this is tried each frame
        // until it succeeds.
        if (!enemies.IsListening()) {
            enemies.Listen(game.TeethInGame());
        }
        enemies.Sweep();
        const float duration = gameData.GameConfig().GameDuration;
        // Before the start the bar shows the full duration and objective -1 in place of values the
        // game has not begun to count.
        bar.Show({game.IsGameStart() ? game.SessionTime : duration, duration,
                  game.IsGameStart() ? game.CurrentObjectiveIndex() : -1, gameData.CollectiblesCount,
                  stepName});
    };

    // The base for real-time pacing; it follows the wall clock, while the limits below count
    // engine time.
    const auto started = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    const auto step = [&] {
        // The tick comes first, so that observe sees the finished frame and a tap it makes is read
        // by the next one.
        tick();
        ++frames;
        observe();
        if (options.realtime) {
            // Each frame is due at a fixed time from the start and not a step after the last one,
            // so a slow frame is caught up and delays do not add up. At 1/60 a frame, frame 120 is
            // due 2 seconds in.
            std::this_thread::sleep_until(started +
                                          std::chrono::duration<double>(frames * options.frameStep));
        }
    };
    const double begin = engine.GetTime().time;
    while (!game.IsGameEnd()) {
        // The profile's own length is applied once the game starts.
        const double limit = gameData.GameConfig().GameDuration + kGraceSeconds;
        if (engine.GetTime().time - begin > limit) {
            // The bar is closed before raising, so the error does not land on an unfinished
            // progress line.
            bar.Finish();
            throw std::runtime_error(fmt::format("the game did not end within {:.0f} seconds", limit));
        }
        step();
    }
    // Fixed before the waiting begins, so both deadlines below count from the end of the game.
    const double end = engine.GetTime().time;
    // The debrief shows after the congratulations of a won mask: its hooks are waited for.
    const auto hooksPending = [&] {
        return scene.debriefHooks != nullptr && !scene.debriefHooks->Recorded();
    };
    // With the end at second 130, frames run until 132 in any case, and on to 140 at the latest
    // while the hooks are still pending. Hooks recorded at 135 end the wait there.
    while (engine.GetTime().time < end + kAfterEndSeconds ||
           (hooksPending() && engine.GetTime().time < end + kDebriefWaitSeconds)) {
        step();
    }
    bar.Finish();
    record.TutorialStep(now(), ""); // a step still showing ends with the run

    const DebriefTexts texts =
        DebriefTexts::ForProfile(engine.Assets(), engine.Settings(), Havlora::Profile::GetID(profile));
    Debrief debrief;
    if (scene.debrief != nullptr) {
        debrief.score = scene.debrief->getPercent();
    }
    // Worked out even without a debrief in the scene, from the score the Debrief starts with.
    debrief.tier = Havlora::DebriefingBrushing::Tier(debrief.score);
    debrief.tierText = texts.Text(DebriefTexts::TierKey(debrief.tier));
    debrief.language = Havlora::LanguageRowName(texts.Language());
    // Named only when the game itself flags the mask as unlocked; having a mask to unlock is not
    // enough.
    if (const auto mask = gameData.GetUnlockMask(); mask != nullptr && game.maskIsUnlock) {
        debrief.mask = mask->ID();
    }
    debrief.diamonds = gameData.CollectiblesCount;
    debrief.zones = ZonesOf(game.Brushing(), texts);
    // Read after the late frames, once the save has had its time, so the games and diamonds
    // include this game if it was saved by then.
    if (scene.bank != nullptr) {
        debrief.finishedGames = scene.bank->NbGamesPlayed();
        debrief.savedDiamonds = scene.bank->GameSaveData().SoftCurrency;
        // Masks and backgrounds go into one list, masks first, with only their IDs kept.
        for (const auto& mask : scene.bank->GlobalUnlockedMaskInShop()) {
            debrief.shopItems.push_back(mask->ID());
        }
        for (const auto& background : scene.bank->GlobalUnlockedBackgroundInShop()) {
            debrief.shopItems.push_back(background->ID());
        }
    }
    record.SetDebrief(debrief);
    if (SentBrushings(session, profile) > brushingsBefore) {
        // The profile is not null here: for a null or local one both counts are 0 and this branch
        // is not reached. The last brushing in the store's list is taken as this game's.
        record.SetBrushing(SentBrushingJson(session.Backend().Store().Brushings(profile->ID()).back()));
    } else if (game.Brushing() != nullptr) {
        // Reached when the backend holds no new brushing, whether the child is offline or the
        // sending did not arrive in time. With neither source the record has no brushing set.
        record.SetBrushing(KeptBrushingJson(*game.Brushing(), engine.GetWallClock()));
    }
    if (options.snapshot) {
        // Asked for after the run, because the snapshot gathers what it missed while taking the
        // picture.
        result.missingPictures = snapshot.Missing();
    }
    return result;
}

} // namespace TovixCli
