#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace TovixApp {

// Lights a tab once when the setting "highlight_" + type asks for it (1), then clears the request.
class highlightItem : public engine::Component {
public:
    static constexpr const char* KeyPrefix = "highlight_";
    static constexpr const char* HighlightParameter = "highlight";

    // Set in the scene.
    std::string type;
    // None: the effect is shown in place of the tabs' highlight.
    std::optional<std::vector<engine::ComponentHandle<engine::Animator>>> tabAnim;
    engine::ObjectHandle effect;

    // A highlight of that type on `object`, over those tabs (none: the effect is shown instead).
    // Placed on a shown object, it looks at its request at once.
    static highlightItem& Place(engine::SceneObject& object, std::string type,
                                std::optional<std::vector<engine::ComponentHandle<engine::Animator>>> tabs,
                                engine::ObjectHandle effect = {});

    // Bound in the scene: every tab's highlight goes off.
    void animOff();

    std::string Key() const { return KeyPrefix + type; }

protected:
    void OnEnable() override;

private:
    void Apply();
    void SetHighlight(bool on);
    void ShowEffect(bool shown);
};

} // namespace TovixApp
