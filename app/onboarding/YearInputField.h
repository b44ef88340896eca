#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// A birth year typed on an on-screen digit keyboard: up to four digits, shown each followed by
// a blank ("1 9 8 4 "), or the placeholder while nothing is typed.
class YearInputField : public engine::Component {
public:
    // The digit keys: buttons, each with a child "Text" holding its digit.
    engine::ObjectHandle Keyboard;
    // The text that shows the entry; its wording at the start is the placeholder.
    engine::ComponentHandle<engine::Text> AgeField;
    // Outside the keyboard; bound to BackSpace.
    engine::ComponentHandle<engine::Button> EraseKey;
    engine::Color PlaceHolderColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color NormalColor = engine::Color::Black();

    std::string placeHolder = "Y Y Y Y";
    std::string birthdayText;

    void KeyIsClicked(engine::Button& button);
    void BackSpace();
    void setTextToPlaceHolder();
    // The typed year; 0 while nothing is typed.
    int Value() const;

protected:
    void Start() override;

private:
    void Show() const;

    std::vector<engine::Subscription> keys_;
    engine::Subscription erase_;
};

} // namespace TovixApp
