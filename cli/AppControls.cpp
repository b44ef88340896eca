/*
 * Looks up controls, texts and tap points in the live scene objects for the scripted user.
 * TopmostFirst builds one list out of the drawing order, with the current screen's objects in
 * front; Find takes the first match in it, while KeyShowing, Listing and Texts go through
 * ScreenObjects, which cuts it down to the screen. Nothing is cached, so each call walks the
 * objects again and sees their present state. Centre and FirstPixelOf turn a control or an area
 * into a point in pixels.
 */
#include "cli/AppControls.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TovixCli {

namespace {

// The object and its active descendants, parents before children, siblings in order: the
// order they are drawn in.
void DrawingOrder(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& order) {
    // Returning before the children are visited hides everything below an inactive or destroyed
    // object, even children that are active themselves.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    order.push_back(&object);
    for (const auto& child : object.Children()) {
        DrawingOrder(*child, order);
    }
}

// An object counts as below itself, so the current screen's own object belongs to its part.
bool IsBelow(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// Keeps empty parts: "A/B" gives two segments, "A/" gives "A" and an empty one, and an empty path
// gives a single empty segment.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

// As a reader sees it: without its tags when rich.
std::string Shown(const engine::Text& text) {
    return text.richText ? engine::RichText::Parse(text.text).shown : text.text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::vector<const engine::SceneObject*> AppControls::TopmostFirst() const {
    // Canvases in the order they are drawn, then the objects outside any canvas.
    std::vector<const engine::SceneObject*> drawn;
    const std::vector<const engine::SceneObject*> canvases = engine::ScreenPainter::CanvasRoots(engine_);
    for (const engine::SceneObject* root : canvases) {
        DrawingOrder(*root, drawn);
    }
    // Reversed before the other roots are added, so canvas objects stay ahead of those outside any
    // canvas.
    std::reverse(drawn.begin(), drawn.end());
    const auto addRoots = [&](const engine::Scene& scene) {
        for (const auto& root : scene.Roots()) {
            // Canvas roots were walked above; without this test their objects would be listed
            // twice.
            if (std::find(canvases.begin(), canvases.end(), root.get()) == canvases.end()) {
                DrawingOrder(*root, drawn);
            }
        }
    };
    auto& scenes = engine_.Scenes();
    for (const auto& scene : scenes.Loaded()) {
        addRoots(*scene);
    }
    addRoots(scenes.Persistent());
    if (screen_ == nullptr) {
        return drawn;
    }
    // The stable form moves the screen's objects to the front and keeps the order inside both
    // parts; a plain partition could mix up which one is topmost.
    std::stable_partition(drawn.begin(), drawn.end(),
                          [this](const engine::SceneObject* object) { return IsBelow(*object, *screen_); });
    return drawn;
}

// Compares from the last segment upwards. For "Panel/Ok" the object must be named Ok and its
// parent Panel, whatever lies above. A path with more segments than the object has ancestors does
// not match.
bool AppControls::Matches(const engine::SceneObject& object, const std::string& path) {
    const std::vector<std::string> segments = Segments(path);
    const engine::SceneObject* at = &object;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (at == nullptr || at->Name() != *it) {
            return false;
        }
        at = at->Parent();
    }
    return true;
}

// With several objects of one name the first in the list wins, so one on the current screen hides
// a namesake elsewhere.
engine::SceneObject* AppControls::Find(const std::string& path) const {
    for (const engine::SceneObject* object : TopmostFirst()) {
        if (Matches(*object, path)) {
            return const_cast<engine::SceneObject*>(object);
        }
    }
    return nullptr;
}

std::vector<const engine::SceneObject*> AppControls::ScreenObjects() const {
    std::vector<const engine::SceneObject*> objects = TopmostFirst();
    if (screen_ != nullptr) {
        std::erase_if(objects,
                      [this](const engine::SceneObject* object) { return !IsBelow(*object, *screen_); });
    }
    return objects;
}

// Objects without a Button are passed over even if they show the label, so a plain text reading
// the same is not taken for a key.
engine::SceneObject* AppControls::KeyShowing(const std::string& label) const {
    for (const engine::SceneObject* object : ScreenObjects()) {
        if (object->GetComponent<engine::Button>() == nullptr) {
            continue;
        }
        const auto shown = TextOf(*object);
        // Blanks around the shown text are dropped, but `label` is compared as given.
        if (shown && TovixCore::Trim(*shown) == label) {
            return const_cast<engine::SceneObject*>(object);
        }
    }
    return nullptr;
}

// The base itself is left out: for Root/Home/Panel/Ok and base Home the result is "Panel/Ok". A
// base that is not above the object is ignored, which gives the path from the root.
std::string AppControls::PathOf(const engine::SceneObject& object, const engine::SceneObject* base) {
    if (base != nullptr && !IsBelow(object, *base)) {
        base = nullptr;
    }
    std::string path = object.Name();
    for (const engine::SceneObject* o = object.Parent(); o != nullptr && o != base; o = o->Parent()) {
        path = o->Name() + "/" + path;
    }
    return path;
}

std::optional<std::string> AppControls::TextOf(const engine::SceneObject& control) {
    // Asked before any text component, so an empty field yields an empty string rather than none
    // or the text of some child.
    if (const auto* field = control.GetComponent<engine::InputField>()) {
        return field->Text();
    }
    if (const auto* text = control.GetComponentInChildren<engine::Text>()) {
        return Shown(*text);
    }
    return std::nullopt;
}

// A rectangle with no width or height has no centre to tap. One at x 100 that is 50 wide gives
// 125.
std::optional<engine::Vector2> AppControls::Centre(const engine::SceneObject& control) const {
    const engine::Rect rect = engine::EventSystem::ScreenRect(control);
    if (rect.width <= 0 || rect.height <= 0) {
        return std::nullopt;
    }
    const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The far edges are outside: on a screen 1080 wide, x 1079.5 passes and 1080 does not. Without
    // a Screen service the bounds are not tested.
    const auto screen = engine_.Services().TryResolve<engine::Screen>();
    if (screen != nullptr &&
        (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(screen->Width()) ||
         centre.y >= static_cast<float>(screen->Height()))) {
        return std::nullopt;
    }
    return centre;
}

std::optional<engine::Vector2> AppControls::FirstPixelOf(const engine::Texture2D& frame,
                                                         const engine::Rect& area, const engine::Color& color,
                                                         float tolerance) {
    // The area is widened to whole pixels and clipped to the frame: x 10.2 with width 4.5 covers
    // columns 10 to 14. An area wholly outside leaves the loops empty.
    const int left = std::max(0, static_cast<int>(std::floor(area.x)));
    const int right = std::min(frame.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    const int bottom = std::max(0, static_cast<int>(std::floor(area.y)));
    const int top = std::min(frame.Height(), static_cast<int>(std::ceil(area.y + area.height)));
    // Rows count up from the bottom, so the search starts at the highest one and goes down.
    for (int y = top - 1; y >= bottom; --y) {
        for (int x = left; x < right; ++x) {
            const engine::Color pixel = frame.GetPixel(x, y);
            // The comparison is strict, so a tolerance of 0 matches nothing, not even the same
            // colour. Alpha is not looked at.
            if (std::abs(pixel.r - color.r) < tolerance && std::abs(pixel.g - color.g) < tolerance &&
                std::abs(pixel.b - color.b) < tolerance) {
                return engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> AppControls::Listing() const {
    std::vector<std::string> lines;
    for (const engine::SceneObject* object : ScreenObjects()) {
        std::string kind;
        // The first kind found names the line, so an object with both a Button and a Toggle is
        // listed as a button.
        if (const auto* button = object->GetComponent<engine::Button>()) {
            kind = button->interactable ? "button" : "button (not interactable)";
        } else if (const auto* toggle = object->GetComponent<engine::Toggle>()) {
            kind = toggle->isOn ? "toggle on" : "toggle off";
        } else if (const auto* field = object->GetComponent<engine::InputField>()) {
            kind = field->interactable ? "field" : "field (not interactable)";
        }
        if (!kind.empty()) {
            const auto shown = TextOf(*object);
            lines.push_back(fmt::format("{} {}{}", kind, PathOf(*object, screen_),
                                        shown ? " " + Quoted(*shown) : std::string()));
        }
    }
    // Texts follow the controls in drawing order, while the controls above are topmost first. A
    // button's label can appear twice, once with its button and once as a text.
    for (const auto& [path, text] : Texts()) {
        lines.push_back(fmt::format("text {} {}", path, Quoted(text)));
    }
    return lines;
}

std::vector<std::pair<std::string, std::string>> AppControls::Texts() const {
    std::vector<const engine::SceneObject*> objects = ScreenObjects();
    // In the order they are drawn, as a reader goes down the screen.
    std::reverse(objects.begin(), objects.end());
    std::vector<std::pair<std::string, std::string>> texts;
    for (const engine::SceneObject* object : objects) {
        const auto* text = object->GetComponent<engine::Text>();
        // Inactive objects are already gone from the list; this leaves out a disabled text
        // component on an active object.
        if (text != nullptr && text->Enabled()) {
            texts.emplace_back(PathOf(*object, screen_), Shown(*text));
        }
    }
    return texts;
}

} // namespace TovixCli
