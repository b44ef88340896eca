/*
 * Decides whether a help is due, builds a copy of its template and stores the viewed flags. A
 * launch first refreshes the profile and its progress, since the checks and the saving read fields
 * set from them, then either raises OnCloseTuto at once or shows the help and raises OnOpenTuto.
 * The copy is given a callback that raises OnCloseTuto later, so a caller waiting for the close is
 * served in both cases. InjectBindings has to run before the first launch.
 */
#include "game/tutorials/TutoInGame.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/tutorials/UItutoInGame.h"

namespace Havlora {

void TutoInGame::Inject(const engine::Container& container) {
    container.Invoke(*this, &TutoInGame::InjectBindings);
}

void TutoInGame::InjectBindings(std::shared_ptr<ProfilePersistentDataManager> prefs,
                                std::shared_ptr<const IProfilesProvider> profiles,
                                std::shared_ptr<IGameProgressStore> progressStore) {
    // Checked before any field is set, so a failed call leaves the earlier services as they were.
    if (!prefs || !profiles || !progressStore) {
        throw std::invalid_argument("TutoInGame::InjectBindings: a service is missing");
    }
    profilePrefs = std::move(prefs);
    profilesProvider = std::move(profiles);
    gameProgressStore = std::move(progressStore);
}

void TutoInGame::LaunchManualy() {
    if (!profilePrefs) {
        throw std::logic_error("TutoInGame: launched before injection");
    }
    ForgetClosedCopies();
    const std::shared_ptr<Profile> profile = profilesProvider->CurrentProfile();
    profileID = Profile::GetID(profile);
    const GameProgress progress = gameProgressStore->Fetch(profile);
    hasAlreadyPlayedGame = progress.HasAlreadyPlayedAGame();

    // A forced help skips CanDisplayTuto altogether, and with it the flag changes its checks make.
    if (!tutoTotal && !CanDisplayTuto(progress)) {
        OnCloseTuto.Raise();
        return;
    }
    // A forced help without its template has nothing to show: it closes as an unforced one does.
    if (!tuto) {
        MobileDebugView::LogError(MissingTemplateMessage);
        OnCloseTuto.Raise();
        return;
    }
    if (!tutoMap) {
        SendPauseTutoEvent();
    }
    // A child who has played gets the second template, unless this is the debrief screen or that
    // template is empty; then the normal help is used.
    const bool second = hasAlreadyPlayedGame && !debriefScreen && static_cast<bool>(tutoSecond);
    MakeTutorial(second ? tutoSecond : tuto);
    OnOpenTuto.Raise();
    SaveViewedTuto();
}

bool TutoInGame::CanDisplayTuto(const GameProgress& progress) {
    if (!tuto) {
        MobileDebugView::LogError(MissingTemplateMessage);
        return false;
    }
    if (GetEngine().Settings().GetInt(GlobalTutoDisplayKey) == 1) {
        return false;
    }
    if (tutoMap) {
        return CheckIfMapTutosIsViewed(progress);
    }
    if (tutoGameEnd) {
        return CheckIfEndBrushTuto(progress);
    }
    // Neither map nor game end: such a help appears when it is forced.
    return false;
}

// Judges the map help from two flags and the games played. With no game played, the first help is
// due until seen. With the first seen and the second not, games per world of {1, 1} make the
// second due; with {1, 2} a world was played again, so the second is marked seen and not shown.
bool TutoInGame::CheckIfMapTutosIsViewed(const GameProgress& progress) {
    const bool first = profilePrefs->GetMapFirstTutoViewed(profileID);
    const bool second = profilePrefs->GetMapSecondTutoViewed(profileID);
    if (!hasAlreadyPlayedGame) {
        return !first;
    }
    if (!first) {
        // Played before ever opening the map: the first help is of no use any more.
        profilePrefs->SetMapFirstTutoViewed(profileID, true);
        return false;
    }
    const auto& games = progress.NumberOfGamesPlayedByWorld;
    const bool playedAgain =
        std::any_of(games.begin(), games.end(), [](const auto& world) { return world.second > 1; });
    if (!second && playedAgain) {
        profilePrefs->SetMapSecondTutoViewed(profileID, true);
        return false;
    }
    return !second;
}

bool TutoInGame::CheckIfEndBrushTuto(const GameProgress& progress) {
    if (!progress.UnlockedMasks.empty()) {
        // Once a mask is unlocked this help is no longer due, so it is recorded as seen without
        // being shown.
        profilePrefs->SetEndBrushingTutoViewed(profileID, true);
        return false;
    }
    return !profilePrefs->GetEndBrushingTutoViewed(profileID);
}

void TutoInGame::SaveViewedTuto() {
    if (tutoMap) {
        // Runs after forced helps too. The first flag is filled before the second: a child who has
        // played but lacks the first flag gets that one recorded now, and the second at a later
        // showing.
        if (profilePrefs->GetMapFirstTutoViewed(profileID) && hasAlreadyPlayedGame) {
            profilePrefs->SetMapSecondTutoViewed(profileID, true);
        } else {
            profilePrefs->SetMapFirstTutoViewed(profileID, true);
        }
    } else if (tutoGameEnd) {
        profilePrefs->SetEndBrushingTutoViewed(profileID, true);
    }
}

void TutoInGame::MakeTutorial(const engine::Prefab& prefab) {
    engine::SceneObject& holder = GetEngine().CreateObject(Name() + " help");
    holders_.push_back(holder.Handle());
    engine::SceneObject& copy = prefab(holder);
    copy.position = {};
    copy.eulerAngles = {};
    // The help outlives nothing: once this launcher is gone its close does nothing.
    TovixCore::GameObjectExtensions::DoWithComponent<UItutoInGame>(
        copy, [self = WeakFromThis<TutoInGame>()](UItutoInGame& tutorial) {
            tutorial.InitTuto([self] {
                if (auto launcher = self.lock(); launcher && !launcher->IsDestroyed()) {
                    launcher->OnCloseTuto.Raise();
                }
            });
        });
}

void TutoInGame::SendPauseTutoEvent() const {
    if (engine::SceneObject* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName)) {
        TovixCore::GameObjectExtensions::DoWithComponent<::AnalyticsSendEvent>(
            *object, [](::AnalyticsSendEvent& analytics) { analytics.SendEvent(PauseTutoEvent); });
    }
}

void TutoInGame::Update() {
    ForgetClosedCopies();
}

void TutoInGame::ForgetClosedCopies() {
    std::erase_if(holders_, [this](const engine::ObjectHandle& handle) {
        auto holder = handle.lock();
        if (!holder || holder->IsDestroyed()) {
            return true;
        }
        const auto& children = holder->Children();
        // A holder counts as closed once no child is left alive, which includes a holder with no
        // children, as all_of is true on an empty list.
        const bool closed = std::all_of(children.begin(), children.end(),
                                        [](const auto& child) { return child->IsDestroyed(); });
        if (closed) {
            GetEngine().Destroy(*holder);
        }
        return closed;
    });
}

} // namespace Havlora
