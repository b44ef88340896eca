#pragma once

#include "engine/scene/Component.h"

namespace TovixApp {

// A small bubble (a locked mask, a locked island) that closes at the next touch outside its own
// rectangle. Closing destroys it, or only hides it when it is a bubble the scene keeps.
class UIminiPopup : public engine::Component {
public:
    // Destroyed when closed; hidden, and hidden from the start, when false.
    bool mustKill = true;

    void deletePopup();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool killed_ = false;
};

} // namespace TovixApp
