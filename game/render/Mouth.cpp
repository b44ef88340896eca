#include "game/render/Mouth.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace Havlora {

void Mouth::Awake() {
    engine::Engine& engine = GetEngine();
    engine::Camera* main = engine::Camera::Main(engine);
    if (main == nullptr) {
        engine.Report(engine::Severity::Warning,
                      "Mouth on " + Name() + ": no main camera, framing left as it was");
        return;
    }
    // The two wide cases compare in double, so a 16:10 screen (1.6f, a hair above 1.6) counts as 5:3.
    float aspect = main->Aspect();
    double wide = static_cast<double>(aspect);
    if (wide >= 1.7) {
        engine.Report(engine::Severity::Info, "16:9");
    } else if (wide > 1.6) {
        engine.Report(engine::Severity::Info, "5:3");
    } else if (aspect >= 1.5f) {
        engine.Report(engine::Severity::Info, "3:2");
    } else {
        Object().localScale = Object().localScale * kNarrowScreenScale;
    }
}

} // namespace Havlora
