#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace TovixApp {

class BackendConnectionInitializer;

// The favourite-colour picker: buttons named after their colours, the chosen one not
// interactable and marked by its "arrow" child.
class UISelectColor : public engine::Component {
public:
    static constexpr const char* ArrowName = "arrow";

    std::vector<engine::ComponentHandle<engine::Button>> colorButton;
    engine::ComponentHandle<BackendConnectionInitializer> BackendInit;

    // Every colour selectable again, no arrow shown.
    void initAllBt();
    // Bound to each colour button, with that button: it becomes the chosen colour, and the
    // colour of the next profile made.
    void selectColor(engine::Button& bt);
    // The chosen colour's name; empty while none is chosen.
    std::string getColorName() const;

protected:
    void Start() override { initAllBt(); }
};

} // namespace TovixApp
