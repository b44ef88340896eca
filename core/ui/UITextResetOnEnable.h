#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace TovixHavlora {

// Puts the object's text back as it was when the component was made, each time it is enabled.
class UITextResetOnEnable : public engine::Component {
public:
    const std::string& BaseText() const { return baseText_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string baseText_;
};

} // namespace TovixHavlora
