/*
 * Runs the foam tutorial on the foam components gathered in Awake. Start hides two layers,
 * remembers the attacked foam and sets all foam to normal; while enabled, each brush position then
 * moves the completing foam to the matching teeth. EndTutorial undoes this in order and reports
 * the end of the step.
 */
#include "game/tutorials/BubblesTutorial.h"

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "game/objectives/DeviceZoneTable.h"
#include "game/render/LayerController.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothFoamBubbles.h"
#include "game/tutorials/SceneComponents.h"

namespace Havlora {

namespace {

using TovixCore::GameObjectExtensions;
using FoamState = ToothFoamBubbles::FoamBubblesState;

constexpr const char* MonstersLayer = "Monsters";
constexpr const char* ProjectileLayer = "Projectile";

// The handler's name is overloaded, so this typed pointer selects the ToothbrushPosition version
// for Connect.
constexpr void (BubblesTutorial::*positionHandler)(ToothbrushPosition) =
    &BubblesTutorial::OnToothbrushPositionHandler;

} // namespace

void BubblesTutorial::Awake() {
    bubbles_ = FindSceneComponents<ToothFoamBubbles>(GetEngine());
}

std::vector<ToothFoamBubbles*> BubblesTutorial::Bubbles() const {
    return LiveComponents(bubbles_);
}

ToothFoamBubbles* BubblesTutorial::LastActive() const {
    auto bubbles = lastActive_.lock();
    // An object can be marked destroyed while its handle still locks, so both are checked.
    return bubbles && !bubbles->IsDestroyed() ? bubbles.get() : nullptr;
}

void BubblesTutorial::Start() {
    GameObjectExtensions::DoWithComponent<LayerController>(*this, [](LayerController& layers) {
        layers.MaskLayer(MonstersLayer);
        layers.MaskLayer(ProjectileLayer);
    });
    for (ToothFoamBubbles* bubbles : Bubbles()) {
        // The state is read before OnNormalBegin, so that the attacked foam is noted before it is
        // put back to normal. If several are attacked, the last in the list is kept.
        if (bubbles->FoamState() == FoamState::Attacked) {
            lastActive_ = bubbles->WeakFromThis<ToothFoamBubbles>();
        }
        bubbles->OnNormalBegin({});
        bubbles->Pause(false);
    }
}

void BubblesTutorial::OnEnable() {
    positionSubscription_ = FaceDetectionManager::OnToothbrushPosition.Connect(*this, positionHandler);
}

void BubblesTutorial::OnDisable() {
    positionSubscription_.Reset();
}

void BubblesTutorial::OnToothbrushPositionHandler(ToothbrushPosition position) {
    for (ToothFoamBubbles* bubbles : Bubbles()) {
        // Each foam returns to normal first, which clears the zone the brush has left. Several
        // teeth may share a position and all of them then start completing.
        bubbles->OnNormalBegin({});
        GameObjectExtensions::DoWithComponent<Tooth>(*bubbles, [&](Tooth& tooth) {
            if (tooth.position == position) {
                bubbles->OnCompletingBegin({});
            }
        });
    }
}

void BubblesTutorial::OnToothbrushPositionHandler(UlvoToothbrushZone zone) {
    OnToothbrushPositionHandler(GameZoneOf(zone));
}

void BubblesTutorial::EndTutorial() {
    if (done_) {
        return;
    }
    // Set before the work starts, so a call made again from within it returns at once.
    done_ = true;
    GameObjectExtensions::DoWithComponent<LayerController>(*this, [](LayerController& layers) {
        layers.DisplayLayer(MonstersLayer);
        layers.DisplayLayer(ProjectileLayer);
    });
    for (ToothFoamBubbles* bubbles : Bubbles()) {
        bubbles->OnNormalBegin({});
    }
    // This must follow the loop above, which would otherwise put the attacked foam back to normal.
    if (ToothFoamBubbles* last = LastActive()) {
        last->OnActiveBegin({});
    }
    TutorialDone();
}

} // namespace Havlora
