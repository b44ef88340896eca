/*
 * Takes the build toggle from the container and asks it once, in Start, whether to deactivate the
 * listed objects. Injection has to come before Start, which throws std::logic_error without a
 * toggle.
 */
#include "core/composition/ChineseObjectListToggle.h"

#include <stdexcept>

#include "core/composition/IChinaToggle.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"

namespace TovixCore {

void ChineseObjectListToggle::Inject(const engine::Container& container) {
    container.Invoke(*this, &ChineseObjectListToggle::InjectBindings);
}

void ChineseObjectListToggle::InjectBindings(std::shared_ptr<const IChinaToggle> toggle) {
    if (!toggle) {
        throw std::invalid_argument("ChineseObjectListToggle needs the China toggle");
    }
    chinaToggle = std::move(toggle);
}

void ChineseObjectListToggle::Start() {
    if (!chinaToggle) {
        throw std::logic_error("ChineseObjectListToggle was not injected");
    }
    // In other builds the objects keep whatever active state they had.
    if (!chinaToggle->IsChinaBuild()) {
        return;
    }
    for (const auto& handle : ObjectsToDisable) {
        if (const auto object = handle.lock()) {
            object->SetActive(false);
        }
    }
}

} // namespace TovixCore
