#pragma once

#ifndef TOVIX_TESTER_BUILD
#error                                                                                                       \
    "SecretMenuPanel is built only into tester builds (TOVIX_TESTER_BUILD); check TovixApp::TesterBuild first"
#endif

#include <cstdint>

#include "engine/Forward.h"

namespace TovixApp {

class UISecretMenu;

// The secret menu's objects under a menu scene's panel: a clear corner button ("SecretMenuButton")
// that opens the hidden panel ("SecretMenu") after five quick taps, the panel's rows of a value
// label and its buttons, and the fake progress's confirmation popup ("FakeProgressPopup").
class SecretMenuPanel {
public:
    SecretMenuPanel() = delete;

    static constexpr const char* OpenerName = "SecretMenuButton";
    static constexpr const char* PanelName = "SecretMenu";
    static constexpr const char* PopupName = "FakeProgressPopup";

    // The steps the buttons pass; each row's buttons are named "<row>Minus" and "<row>Plus"
    // ("Diamonds", "Worlds", "Timer", "Language", "Model"), its value label "<row>Value".
    static constexpr std::int32_t DiamondStep = 100;
    static constexpr std::int32_t WorldStep = 1;
    static constexpr std::int32_t TimerStep = 10;
    static constexpr std::int32_t ChoiceStep = 1;

    // The panel starts hidden and takes its services from `container` (see UISecretMenu::Inject);
    // its "Close" button hides it again.
    static UISecretMenu& Build(engine::SceneObject& parent, const engine::Container& container);
};

} // namespace TovixApp
