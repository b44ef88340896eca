#pragma once

#include <vector>

#include "engine/Forward.h"
#include "game/collectibles/StateGraph.h"
#include "game/feedbacks/ITovixPausable.h"
#include "game/objects/TovixObject.h"

namespace Havlora {

// A coin thrown by a tooth: it flies on its physics body until its thrower starts a phase,
// then is pulled to an anchor (Attract) or fades out (Fade) and destroys itself.
class Collectible : public TovixObject, public ITovixPausable {
public:
    // Pull speed towards the anchor, in units per second.
    float Speed = 10;
    // Length of the fade, in seconds; the thrower sets it when it starts the fade.
    float CurrentDuration = 0;

    Collectible();

    StateGraph& CurrentState() { return currentState_; }
    void SetCurrentState(StateGraph graph) { currentState_ = std::move(graph); }
    const StateGraph::StatePtr& Attract() const { return attract_; }
    void SetAttract(StateGraph::StatePtr state) { attract_ = std::move(state); }
    const StateGraph::StatePtr& Fade() const { return fade_; }
    void SetFade(StateGraph::StatePtr state) { fade_ = std::move(state); }
    const engine::ObjectHandle& AnchorSlot() const { return anchorSlot_; }
    void SetAnchorSlot(engine::ObjectHandle slot) { anchorSlot_ = std::move(slot); }

    const std::vector<engine::ComponentHandle<engine::SpriteRenderer>>& Renderers() const {
        return renderers_;
    }
    float CurrentTime() const { return currentTime_; }
    bool IsPaused() const { return isPaused_; }

    void StartAttractState(engine::ObjectHandle target);
    void Pause(bool isLock) override;
    // Removes the physics body, so only the coin's phases move it from now on.
    void StopPhysics();

protected:
    void Start() override;
    void Update() override;

private:
    void AttractBegin();
    void AttractStep();
    void FadeBegin();
    void FadeStep();
    void FadeEnd();

    StateGraph currentState_;
    StateGraph::StatePtr attract_;
    StateGraph::StatePtr fade_;
    engine::ObjectHandle anchorSlot_;
    std::vector<engine::ComponentHandle<engine::SpriteRenderer>> renderers_;
    float currentTime_ = 0;
    bool isPaused_ = false;
};

} // namespace Havlora
