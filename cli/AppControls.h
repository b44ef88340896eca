#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
}

namespace TovixCli {

// The app's interface as the scripted user meets it: controls found by name among the active
// objects, the current screen's first, each part topmost first (the order a finger meets them),
// and where on the screen they are drawn.
class AppControls {
public:
    // `screen`, the current screen, may be null; both outlive the controls.
    AppControls(engine::Engine& engine, const engine::SceneObject* screen)
        : engine_(engine), screen_(screen) {}

    // Every active object: the current screen's, then the rest; each part topmost first.
    std::vector<const engine::SceneObject*> TopmostFirst() const;
    // The topmost active object of that name, or of that path "A/B/C" (an object C whose parent
    // is B, whose parent is A); null for none.
    engine::SceneObject* Find(const std::string& path) const;
    // The topmost active button of the current screen (of all when there is none) whose own text,
    // or a text below it, shows `label`.
    engine::SceneObject* KeyShowing(const std::string& label) const;

    // Whether the object's name, and its parents' names, end the path.
    static bool Matches(const engine::SceneObject& object, const std::string& path);
    // "A/B/C" from below `base` (the whole way up when null or not above it).
    static std::string PathOf(const engine::SceneObject& object, const engine::SceneObject* base);
    // What a control shows: an input field's entry, its own text, else the first active text
    // below it (tags left out); none when it has no text.
    static std::optional<std::string> TextOf(const engine::SceneObject& control);

    // The centre of the control as drawn, when it has a rectangle with a point on the screen.
    std::optional<engine::Vector2> Centre(const engine::SceneObject& control) const;
    // The first pixel of `area` (rows from the top, each from the left) nearer than `tolerance`
    // per channel to `color` in the frame; none when none is.
    static std::optional<engine::Vector2> FirstPixelOf(const engine::Texture2D& frame,
                                                       const engine::Rect& area, const engine::Color& color,
                                                       float tolerance);

    // The `list` step's lines: each control (button, toggle, field) and each text of the
    // current screen, by path.
    std::vector<std::string> Listing() const;
    // Every active text of the current screen (of all when there is none) by path, as shown.
    std::vector<std::pair<std::string, std::string>> Texts() const;

private:
    // The part of TopmostFirst that Listing and Texts look at.
    std::vector<const engine::SceneObject*> ScreenObjects() const;

    engine::Engine& engine_;
    const engine::SceneObject* screen_;
};

} // namespace TovixCli
