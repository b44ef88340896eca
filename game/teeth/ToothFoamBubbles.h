#pragma once

#include <cstdint>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

struct ToothFoamBubblesFields {
    engine::Prefab bubblesTemplate;
    engine::Prefab centerBubblesTemplate; // for the teeth of the centre zone
};

// Foam on the teeth of a zone: behind them while the zone is attacked, in front while it is
// cleaned, gone otherwise. The tutorials read and set its state directly.
class ToothFoamBubbles : public TovixCore::Copyable<ToothFoamBubbles, ToothFoamBubblesFields, ToothFeedback> {
public:
    enum class FoamBubblesState : std::int32_t { Disable = 0, Attacked = 1, Cleaning = 2 };

    // Local depth of the bubbles in each shown state.
    static constexpr float AttackedDepth = 250;
    static constexpr float CleaningDepth = -250;

    // Makes one hidden bubble object under each tooth of the objective; false when none was
    // made. Needs no objective and logs nothing.
    bool Initialize() override;

    // These only change the bubbles' state, so they may be called with a default info.
    void OnNormalBegin(const Info& info) override;
    void OnActiveBegin(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;

    void SetBubblesState(FoamBubblesState state);

    FoamBubblesState FoamState() const { return foamState_; }
    void SetFoamState(FoamBubblesState state) { foamState_ = state; }
    bool IsBubbleActive() const { return isBubbleActive_; }
    void SetIsBubbleActive(bool value) { isBubbleActive_ = value; }
    const std::vector<engine::ObjectHandle>& BubblesInstance() const { return bubblesInstance_; }

private:
    void ShowBubbles(FoamBubblesState state);

    bool isBubbleActive_ = false;
    FoamBubblesState foamState_ = FoamBubblesState::Disable;
    std::vector<engine::ObjectHandle> bubblesInstance_;
};

} // namespace Havlora
