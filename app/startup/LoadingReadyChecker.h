#pragma once

#include <memory>

#include "app/startup/LoadingActionList.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// The overlay's own clock: starts the queued actions when the overlay opens and closes the
// overlay once they are all ready and it has been shown for at least MinimumDuration. Closing
// empties the list, so the next overlay waits only for what is queued for it.
class LoadingReadyChecker : public engine::Component, public engine::IInjectable {
public:
    static constexpr float MinimumDuration = 2.0f;

    void InjectBindings(std::shared_ptr<LoadingActionList> actionList);
    void Inject(const engine::Container& container) override;

    // Seconds since it started.
    float Seconds() const { return sec; }
    // The unload of the overlay was asked for.
    bool IsClosing() const { return closing_; }

    std::shared_ptr<LoadingActionList> ActionList;

protected:
    // Without a list: std::logic_error.
    void Start() override;
    void Update() override;

private:
    float sec = 0;
    bool closing_ = false;
};

} // namespace TovixApp
