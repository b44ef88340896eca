// Feeds arbitrary bytes to the island file reader and builds what it accepts: the island root
// under its name, and the unlock child exactly when the root has its animator.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "AbortOnEngineError.h"
#include "Require.h"
#include "app/map/IslandTemplate.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto island = TovixApp::IslandTemplate::Read(text, "Island");
    if (!island) {
        Require(!island.error().empty());
        return 0;
    }
    engine::Engine engine;
    const auto guard = AbortOnEngineError(engine);
    auto& contener = engine.CreateObject("Contener");
    auto& root = (*island)(contener);
    Require(root.Name() == "Island" && root.Parent() == &contener);
    const bool unlock = root.FindChild(TovixApp::IslandTemplate::UnlockChildName) != nullptr;
    Require(unlock == (root.GetComponent<engine::Animator>() != nullptr));
    engine.Tick(0.1f);
    return 0;
}
