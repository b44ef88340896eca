#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// The favourite-colour picker of the profile creation: one arrow per colour, shown under the
// chosen one, and a guardian tinted with it.
class GuardianColorSelector : public engine::Component {
public:
    // The chosen colour is the profiles' default one until the selector starts, and again then.
    GuardianColorSelector();

    const std::string& CurrentColor() const { return currentColor_; }
    // Selects that colour.
    void SetCurrentColor(std::string colorName) { SetColor(std::move(colorName)); }

    // Stores the name, even one that no arrow carries, and shows its arrow.
    void SetColor(std::string colorName);
    // Shows exactly the arrows named `colorName` (case counts) and tints the guardian with the
    // colour of the last of them, or with the first colour when none is.
    void setArrow(const std::string& colorName);
    // The guardian takes Colors[index]; an index without a colour is logged and tints nothing.
    void setColor(std::int32_t index);

    // One per colour choice, each named by its colour; Colors holds their tints in the same order.
    std::vector<engine::ObjectHandle> Arrows;
    engine::ComponentHandle<engine::Image> Guardian;
    std::vector<engine::Color> Colors;

protected:
    void Start() override;

private:
    std::string currentColor_;
};

} // namespace TovixApp
