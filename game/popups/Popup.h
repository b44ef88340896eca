#pragma once

#include <cstdint>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Prefab.h"
#include "game/feedbacks/ITovixPausable.h"
#include "game/objects/TovixObject.h"

namespace TovixHavlora {

enum class EPopupID : std::int32_t { NONE = 0, Good = 1, VeryGood = 2, Bad = 3, VeryBad = 4 };

// The short in-game rating shown over the objective zone. Its animation drives it through the
// messages "SetOpacity", "SetScale" and "OnAnimationEnd".
class Popup : public Havlora::TovixObject, public Havlora::ITovixPausable {
public:
    // A popup template: its root carries a Popup of that ID. The ID is kept beside the builder so
    // it can be read without building one.
    struct Template {
        EPopupID ID = EPopupID::NONE;
        engine::Prefab Build;
    };

    Popup();

    EPopupID ID() const { return _ID; }
    void SetID(EPopupID value) { _ID = value; }

    float Opacity = 0;
    float Scale = 1;

    // Gathered from the object and all its descendants when the component starts.
    const std::vector<engine::ComponentHandle<engine::SpriteRenderer>>& Sprites() const { return sprites_; }
    const std::vector<engine::ComponentHandle<engine::RectTransform>>& Transforms() const {
        return transforms_;
    }

    // Removes the popup's object (at the end of the frame), which raises OnDestroyObject.
    void OnAnimationEnd();
    // Every sprite keeps its colour and takes that alpha.
    void SetOpacity(float opacity);
    // Multiplies every rectangle's scale by Scale; each call compounds.
    void SetScale();
    // Hides the sprites while paused; does nothing before the popup has started.
    void Pause(bool isLock) override;

protected:
    void Start() override;

private:
    EPopupID _ID = EPopupID::NONE;
    std::vector<engine::ComponentHandle<engine::SpriteRenderer>> sprites_;
    std::vector<engine::ComponentHandle<engine::RectTransform>> transforms_;
    bool started_ = false;
};

} // namespace TovixHavlora
