#pragma once

#include <functional>

#include "engine/Forward.h"

namespace test_support {

// A tiny app for the desktop runner's tests, registered like the real one: "StartupScene" with a
// canvas whose "NavigationRoot" shows the screen "Welcome" ("getStartedButton" leads to "Form";
// the text "linkText" holds a red link to "Login", tapped through the clear "loginButton" over it), "Form"
// (the field "NameField", the toggle "TermsToggle", keys "Key1".."Key3" writing into the text "Digits",
// "helpButton" showing the choice popup "HelpPopup", "sendButton" making an account and going home once it is
// made), and "MainMenuScene" (the texts "Title" and "Date", the wall clock's day as YYYY-MM-DD). Each screen
// is logged to the web analytics as it is made; the form also logs a note and a warning of two lines each to
// the app's logger.
struct FakeApp {
    static constexpr const char* kEmail = "fake@example.test";

    // Registers the scenes; `more` registers further ones (the game scene, say).
    static std::function<void(engine::Engine&)> Scenes(std::function<void(engine::Engine&)> more = {});
};

} // namespace test_support
