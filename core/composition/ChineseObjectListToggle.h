#pragma once

#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixCore {

class IChinaToggle;

// Hides the objects that have no place in the build for the Chinese market.
class ChineseObjectListToggle : public engine::Component, public engine::IInjectable {
public:
    std::vector<engine::ObjectHandle> ObjectsToDisable;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<const IChinaToggle> chinaToggle);

protected:
    // In a China build, deactivates the listed objects in order; destroyed ones are skipped.
    void Start() override;

private:
    std::shared_ptr<const IChinaToggle> chinaToggle;
};

} // namespace TovixCore
