#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The panel telling a child that every world's masks are won: shown once per profile.
class UIdisplayGameEnd : public engine::Component {
public:
    static constexpr const char* DisplayEndKey = "displayEnd";

    // Set in the scene.
    engine::ObjectHandle EndPanel;

    void hidePanel();

protected:
    void OnEnable() override;

private:
    void ShowPanel(bool shown);
};

} // namespace Havlora
