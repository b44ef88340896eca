#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace TovixApp {

// The back key presses the button on its object. One release of the key clicks one button:
// that of the component enabled most recently among those still enabled, so a popup shown over
// a panel closes alone. Without a button the missing component is logged.
class UIButtonOnAndroidButton : public engine::Component {
public:
    ~UIButtonOnAndroidButton() override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The enabled components, oldest enabling first, and per engine the last frame whose key
    // release was taken: a click that shows another popup must not hand it the same release.
    struct Registry {
        std::vector<UIButtonOnAndroidButton*> enabled;
        struct Taken {
            const engine::Engine* engine;
            std::int64_t frame;
        };
        std::vector<Taken> taken;
    };
    static Registry& Enabled();

    void Leave();

    const engine::Engine* engine_ = nullptr;
};

} // namespace TovixApp
