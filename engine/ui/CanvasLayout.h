#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Engine;

// Where an interface's rectangles lie, shared by everything that paints or hits them, so both
// see one layout. Each element has a frame: the map from its own rectangle (origin at its
// bottom-left corner, one unit a layout unit) to the target's space.
class CanvasLayout {
public:
    CanvasLayout() = delete;

    // target point = (a x + b y + c, d x + e y + f).
    struct Frame {
        float a = 1, b = 0, c = 0;
        float d = 0, e = 1, f = 0;

        Frame operator*(const Frame& o) const {
            return {a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
                    d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f};
        }
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
        // Zero scale collapses the rectangle; users skip it.
        bool Invertible() const;
        Frame Inverse() const;
        // Target units per layout unit, as one number (the root of the area scale).
        float Scale() const;
        static Frame Translate(Vector2 t) { return {1, 0, t.x, 0, 1, t.y}; }
        static Frame Scaling(Vector2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
    };

    // A child's frame from its parent's frame and laid-out size: anchors, pivot, size and
    // anchored position (the scene position is not used), turned by the child's z rotation and
    // scaled by its local scale.
    static Frame ChildFrame(const Frame& parent, Vector2 parentSize, const SceneObject& child,
                            const RectTransform& rect);

    // A root canvas spread over a screen of `screenSize` pixels: its rectangle stretched to the
    // screen's, or one unit a pixel where either size is empty.
    static Frame RootOnScreen(Vector2 canvasSize, Vector2 screenSize);

    // Visits `root` and then its active descendants, parents before children and siblings in
    // order, each with its frame and laid-out size; an object without a RectTransform is skipped
    // with its children. visit(const SceneObject&, const Frame&, Vector2 size).
    template <class Visit>
    static void ForEach(const SceneObject& root, const Frame& rootFrame, Vector2 rootSize, Visit&& visit) {
        Walk(root, rootFrame, rootSize, visit);
    }

    struct Placement {
        const SceneObject* root = nullptr;
        Frame frame; // to the screen
        Vector2 size;
    };
    // Where an active element lies on the screen bound in its engine (one unit a pixel without
    // one): none unless it and every ancestor have a RectTransform, up to a root with an
    // enabled Canvas.
    static std::optional<Placement> Locate(const SceneObject& object);
    // Moves `object` under `parent` with its rectangle kept where it lies on the screen: its
    // anchored position is changed by what the move shifts it. Where either place is not on a
    // screen (see Locate), the anchored position stays.
    static void SetParentKeepingPlace(SceneObject& object, SceneObject& parent);
    // The size of the screen bound in the engine's services; none without one.
    static std::optional<Vector2> BoundScreenSize(const Engine& engine);

private:
    template <class Visit>
    static void Walk(const SceneObject& object, const Frame& frame, Vector2 size, Visit& visit) {
        visit(object, frame, size);
        for (const auto& child : object.Children()) {
            if (!child->ActiveSelf()) {
                continue;
            }
            const auto* rect = child->GetComponent<RectTransform>();
            if (rect == nullptr) {
                continue;
            }
            Walk(*child, ChildFrame(frame, size, *child, *rect), rect->RectSize(), visit);
        }
    }
};

} // namespace engine
