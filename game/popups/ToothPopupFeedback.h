#pragma once

#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/core/Subscription.h"
#include "game/feedbacks/TovixFeedback.h"
#include "game/popups/Popup.h"

namespace Havlora {

// Editor-set fields of ToothPopupFeedback.
struct ToothPopupFeedbackFields {
    TovixHavlora::Popup::Template GreatPopup;
    TovixHavlora::Popup::Template GoodPopup;
    TovixHavlora::Popup::Template MissPopup;
    // Fractions of the zone period.
    float GreatThreshold = 0;
    float GoodThreshold = 0;
    float BadThreshold = 0;
};

// Rates the brushing of each zone period with a great or good popup when the objective moves
// on, and shows the miss popup while the objective zone waits too long for the brush. Attached
// to all five objectives, so it sees every zone.
class ToothPopupFeedback
    : public TovixCore::Copyable<ToothPopupFeedback, ToothPopupFeedbackFields, TovixFeedback> {
public:
    void OnActiveBegin(const Info& info) override;
    void OnActiveLoop(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;

    // Judges the brushing counted since the last great or good popup.
    void OnNewObjective();
    void OnDestroyPopup(TovixObject& popup);

    // The popup shown; null when none is, or once it has destroyed itself.
    TovixHavlora::Popup* CurrentPopup() const;
    // Ends the popup shown, if any, then keeps the new one.
    void SetCurrentPopup(TovixHavlora::Popup* popup);

    // Seconds of Completing since the last great or good popup.
    float AccIn() const { return accIn_; }
    ToothbrushPosition LastActive() const { return lastActive_; }

private:
    void JudgeOnZoneChange(const Info& info);
    // A copy of the template under this feedback's object, shown and pausing with it.
    void Show(const TovixHavlora::Popup::Template& popupTemplate);

    struct Shown {
        engine::ComponentHandle<TovixHavlora::Popup> popup;
        engine::Subscription destroyed;
    };

    float accIn_ = 0;
    ToothbrushPosition lastActive_ = ToothbrushPosition::INACTIVE;
    engine::ComponentHandle<TovixHavlora::Popup> currentPopup_;
    // The destruction subscriptions of the popups still alive.
    std::vector<Shown> shown_;
};

} // namespace Havlora
