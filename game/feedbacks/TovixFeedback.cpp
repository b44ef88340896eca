/*
 * Connects a feedback's handlers to the states of objectives and passes pauses on to the objects
 * it spawned. Each followed state is an entry in followed_ that owns its subscriptions, so erasing
 * the entry ends the calls, and Release and OnDestroy clear them all. The list of pausables may
 * change while a pause is being passed on, which is why removal during a walk empties a slot and
 * leaves the erasing to the end.
 */
#include "game/feedbacks/TovixFeedback.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

namespace {

using Member = void (TovixFeedback::*)(const TovixFeedback::Info&);

// Pointers to virtual members: a call through one runs the derived feedback's override.
struct Hooks {
    Member begin;
    Member loop;
    Member end;
};

// The handlers of each state, indexed by state.
constexpr std::array<Hooks, 4> hooks = {{
    {&TovixFeedback::OnNormalBegin, &TovixFeedback::OnNormalLoop, &TovixFeedback::OnNormalEnd},
    {&TovixFeedback::OnActiveBegin, &TovixFeedback::OnActiveLoop, &TovixFeedback::OnActiveEnd},
    {&TovixFeedback::OnBrushingBegin, &TovixFeedback::OnBrushingLoop, &TovixFeedback::OnBrushingEnd},
    {&TovixFeedback::OnCompletingBegin, &TovixFeedback::OnCompletingLoop, &TovixFeedback::OnCompletingEnd},
}};

constexpr std::array<EBrushStateType, 4> allStates = {EBrushStateType::Normal, EBrushStateType::Active,
                                                      EBrushStateType::Brushing, EBrushStateType::Completing};

// Compares ownership without locking, so it also works for objects already gone. An expired
// pointer still differs from an empty one; two empty ones are equal.
bool SameObject(const std::weak_ptr<ITovixPausable>& a, const std::weak_ptr<ITovixPausable>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

// The subscriptions leave with their members.
TovixFeedback::~TovixFeedback() = default;

void TovixFeedback::OnDestroy() {
    LeaveAll();
}

void TovixFeedback::Pause(bool isLock) {
    isPaused_ = isLock;
    // The entries there when the walk began, in place: one added meanwhile was told by
    // AddPausable, one removed meanwhile is left empty until the walk ends.
    const std::size_t count = pausables_.size();
    // Counts nested walks, since a pausable may call back into Pause; only the outermost one
    // sweeps. With three entries, if the second removes the first, slot 0 is emptied, the third is
    // still reached at index 2, and the sweep leaves two.
    ++pausing_;
    for (std::size_t i = 0; i < count; ++i) {
        if (auto pausable = pausables_[i].lock()) {
            pausable->Pause(isLock);
        }
    }
    if (--pausing_ == 0) {
        std::erase_if(pausables_, [](const auto& entry) { return SameObject(entry, {}); });
    }
}

void TovixFeedback::Release() {
    LeaveAll();
    GetEngine().Destroy(Object());
}

// An earlier objective is not left: after attaching A then B, both are followed and Objectif gives
// B.
void TovixFeedback::AttachToObjective(BrushObjective& objective) {
    objectif_ = objective.Handle();
    SuscribeToObjective(objective);
    Object().SetActive(true);
    SetEnabled(true);
}

// Repeated subscriptions add up: two calls for one objective keep eight entries, and one
// Unsuscribe takes away four.
void TovixFeedback::SuscribeToObjective(BrushObjective& objective) {
    for (EBrushStateType state : allStates) {
        FollowHookTarget(objective, state);
    }
}

void TovixFeedback::Unsuscribe(BrushObjective& objective) {
    for (EBrushStateType state : allStates) {
        UnfollowHookTarget(objective, state);
    }
}

void TovixFeedback::FollowHookTarget(BrushObjective& objective, EBrushStateType state) {
    if (!IsBrushState(state)) {
        return;
    }
    // The check above keeps the index within the table, whose rows must stay in the order of the
    // enum's values.
    const Hooks& h = hooks[static_cast<std::size_t>(state)];
    followed_.push_back(
        {objective.Handle(), state, objective.GetState(state).Connect(*this, h.begin, h.loop, h.end)});
}

void TovixFeedback::UnfollowHookTarget(BrushObjective& objective, EBrushStateType state) {
    if (!IsBrushState(state)) {
        return;
    }
    BrushObjectiveHandle handle = objective.Handle();
    // Searches from the back, so the latest of several equal subscriptions goes first.
    auto it = std::find_if(followed_.rbegin(), followed_.rend(),
                           [&](const Followed& f) { return f.state == state && f.objective == handle; });
    if (it != followed_.rend()) {
        // A reverse iterator's base is one past its element: for index 2, it.base() is index 3 and
        // next(it).base() is index 2, the one to erase.
        followed_.erase(std::next(it).base());
    }
}

void TovixFeedback::LeaveAll() {
    followed_.clear();
}

void TovixFeedback::AddPausable(std::weak_ptr<ITovixPausable> pausable) {
    auto live = pausable.lock();
    if (!live) {
        return;
    }
    // Added before it is told, so it can already be found if its Pause removes it; live keeps it
    // usable after the move. The same object added twice gets two entries.
    pausables_.push_back(std::move(pausable));
    // The game tells its feedbacks of a pause once, when it begins.
    if (isPaused_) {
        live->Pause(true);
    }
}

void TovixFeedback::RemovePausable(const std::weak_ptr<ITovixPausable>& pausable) {
    // An empty argument would otherwise match a slot emptied during a walk.
    if (SameObject(pausable, {})) {
        return;
    }
    auto it = std::find_if(pausables_.begin(), pausables_.end(),
                           [&](const auto& entry) { return SameObject(entry, pausable); });
    if (it == pausables_.end()) {
        return;
    }
    if (pausing_ > 0) {
        it->reset(); // the walk in progress holds its place
    } else {
        pausables_.erase(it);
    }
}

std::vector<FeedbackTargetData> TovixFeedback::GetCallerTargets(const Info& info) const {
    std::vector<FeedbackTargetData> targets;
    BrushObjective* objective = Objectif();
    if (objective == nullptr || objective->CurrentObjectivePosition() != info.Position || !info.Teeth) {
        return targets;
    }
    // Teeth that are gone are skipped, so the list can be shorter than the zone's.
    for (const auto& handle : *info.Teeth) {
        if (auto tooth = handle.lock()) {
            targets.emplace_back(tooth->Object().Handle(), objectif_, tooth->EffectPosition());
        }
    }
    return targets;
}

} // namespace Havlora
