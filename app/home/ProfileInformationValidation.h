#pragma once

#include "app/home/FormError.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

namespace TovixApp {

class UISelectColor;

// The check of an older child-profile form (first name, age, favourite colour): a wrong field
// plays its "Error" state; a form that passes raises OnCheckOk.
class ProfileInformationValidation : public engine::Component {
public:
    static constexpr const char* nameAlreadyExistText = "This name already exist";
    static constexpr int minimumAge = 1;
    static constexpr int maximumAge = 100;
    static constexpr float closeDelay = 0.75f;

    engine::Event<> OnCheckOk;
    engine::ComponentHandle<engine::InputField> FirstName;
    engine::ComponentHandle<engine::InputField> Age;
    engine::ComponentHandle<engine::Button> nextStepButton;
    engine::ComponentHandle<UISelectColor> selectColorFav;
    engine::ComponentHandle<engine::Text> errorField; // may be absent
    engine::Color _selectionBaseColor;

    // In order, each failure ending the check: the age empty, or not a whole number from 1 to
    // 100 (blanks around it and a leading '+' allowed, as typed); the first name already a profile's of the
    // account; the first name empty; no colour.
    void Check();
    // Animates the popup out and deactivates it 0.75 s later.
    void closePopup();

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine DeactivateLater();
};

} // namespace TovixApp
