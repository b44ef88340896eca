#pragma once

#include <vector>

#include "bridge/device/panels/ToothbrushButton.h"
#include "bridge/native/NativePayloads.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

// The list of found toothbrushes: one button per scan result, stacked from the top under this
// object; clicking one connects that toothbrush. The whole list is rebuilt on every scan update,
// so a toothbrush reported twice shows twice. The screen's width comes from the engine's
// engine::Screen service; until one is bound, scan updates are logged once and ignored.
class GenerateUlvoButtons : public engine::Component {
public:
    static constexpr float spacing = 35;
    static constexpr float sideMargins = 400; // taken off the screen's width

    // Raises std::invalid_argument for an empty template.
    explicit GenerateUlvoButtons(ButtonTemplate buttonTemplate);

    void GenerateButtons(const std::vector<ToothbrushResult>& results);
    // Destroys every button made (at the end of the frame) and forgets them.
    void ClearList();

    // The buttons made, in list order; a button destroyed elsewhere reads as missing.
    const std::vector<engine::ObjectHandle>& Elements() const { return _elements; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    ButtonTemplate buttonTemplate;
    std::vector<engine::ObjectHandle> _elements;
    bool screenMissingLogged_ = false;
    engine::Subscription scanSubscription_; // while enabled
};

} // namespace Havlora
