/*
 * Creates foam objects under the objective's teeth and switches them with the zone's state.
 * Initialize fills the list of weak handles; the state handlers then go through SetBubblesState,
 * which hides the foam or hands over to ShowBubbles for depth and visibility. Before Initialize
 * the list is empty, so a state change updates the fields alone.
 */
#include "game/teeth/ToothFoamBubbles.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

bool ToothFoamBubbles::Initialize() {
    bubblesInstance_.clear();
    isBubbleActive_ = false;
    const BrushObjective* objective = Objectif();
    if (objective == nullptr || !objective->Teeth()) {
        return false;
    }
    for (const auto& handle : *objective->Teeth()) {
        auto tooth = handle.lock();
        if (!tooth) {
            continue;
        }
        const engine::Prefab& bubbles =
            tooth->position == ToothbrushPosition::CENTER ? centerBubblesTemplate : bubblesTemplate;
        // A zone may have no template for its kind of tooth; such teeth are skipped and do not
        // count towards the result.
        if (!bubbles) {
            continue;
        }
        engine::SceneObject& instance = bubbles(tooth->Object());
        // Foam starts hidden, matching the Disable state, until a handler asks for it.
        instance.SetActive(false);
        bubblesInstance_.push_back(instance.Handle());
    }
    return !bubblesInstance_.empty();
}

void ToothFoamBubbles::OnNormalBegin(const Info& info) {
    ToothFeedback::OnNormalBegin(info);
    SetBubblesState(FoamBubblesState::Disable);
}

void ToothFoamBubbles::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    SetBubblesState(FoamBubblesState::Attacked);
}

void ToothFoamBubbles::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    SetBubblesState(FoamBubblesState::Disable);
}

void ToothFoamBubbles::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    SetBubblesState(FoamBubblesState::Cleaning);
}

// Records the state first, then applies it. The active flag means that foam was asked for: it is
// true in Attacked even when monsters keep the bubbles hidden.
void ToothFoamBubbles::SetBubblesState(FoamBubblesState state) {
    foamState_ = state;
    switch (state) {
    case FoamBubblesState::Disable:
        for (const auto& handle : bubblesInstance_) {
            if (auto bubble = handle.lock()) {
                bubble->SetActive(false);
            }
        }
        isBubbleActive_ = false;
        break;
    case FoamBubblesState::Attacked:
    case FoamBubblesState::Cleaning:
        ShowBubbles(state);
        isBubbleActive_ = true;
        break;
    default:
        break;
    }
}

void ToothFoamBubbles::ShowBubbles(FoamBubblesState state) {
    // A tooth that carries monsters shows them, not its attacked foam.
    const bool underMonster =
        state == FoamBubblesState::Attacked && Object().GetComponent<EnemiesFeedback>() != nullptr;
    const float depth = state == FoamBubblesState::Attacked ? AttackedDepth : CleaningDepth;
    for (const auto& handle : bubblesInstance_) {
        auto bubble = handle.lock();
        if (!bubble) {
            continue;
        }
        bubble->SetActive(true);
        // Only z changes, so the x and y set by the template are kept.
        engine::Vector3 local = bubble->LocalPosition();
        local.z = depth;
        bubble->SetLocalPosition(local);
        // The depth is written before hiding, so the bubble is already placed. The monster test
        // looks at this feedback's own object, so it hides the foam of all the zone's teeth
        // together.
        if (underMonster) {
            bubble->SetActive(false);
        }
    }
}

} // namespace Havlora
