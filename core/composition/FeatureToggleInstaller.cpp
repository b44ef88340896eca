/*
 * Binds IChinaToggle to a factory that makes a ChinaToggle, so that its readers depend on the
 * interface alone.
 */
#include "core/composition/FeatureToggleInstaller.h"

#include <memory>

#include "core/composition/ChinaToggle.h"
#include "engine/container/Container.h"

namespace TovixCore {

void FeatureToggleInstaller::InstallBindings(engine::Container& container) const {
    container.BindSingle<IChinaToggle>(
        [](const engine::Container&) { return std::make_shared<ChinaToggle>(); });
}

} // namespace TovixCore
