#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

// What the profile carousels share: a row of items side by side, each an object with an
// optional view, and the frame steps of a slide of one place.
namespace TovixApp::CarouselRow {

inline engine::RectTransform& RectOf(engine::SceneObject& item) {
    if (auto* rect = item.GetComponent<engine::RectTransform>()) {
        return *rect;
    }
    return item.AddComponent<engine::RectTransform>();
}

inline void Scale(engine::SceneObject& item, float scale) {
    item.localScale = {scale, scale, scale};
}

inline float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// A slide under way: `step` a frame towards `side`, over one place of `toMove`.
struct Slide {
    float side = 0;
    float step = 0;
    float toMove = 0;
    float small = 0;
    float centred = 0;
    float moved = 0;
};

// One frame of a slide: every item moves a step, the arriving item grows and the leaving one
// shrinks. False, moving nothing, once the arriving item stands centred or the row has moved
// its whole distance, so a row that something else moved meanwhile still stops.
template <class Item>
bool Step(const std::vector<Item>& items, std::int32_t arriving, std::int32_t leaving, Slide& slide) {
    const auto current = items[static_cast<std::size_t>(arriving)].object.lock();
    if (current == nullptr || RectOf(*current).anchoredPosition.x == 0 || slide.moved >= slide.toMove ||
        slide.step <= 0) {
        return false;
    }
    for (const Item& item : items) {
        if (const auto object = item.object.lock()) {
            RectOf(*object).anchoredPosition.x += slide.step * slide.side;
        }
    }
    slide.moved += slide.step;
    const float t = std::min(1.0f, slide.moved / slide.toMove);
    Scale(*current, Lerp(slide.small, slide.centred, t));
    if (leaving >= 0 && static_cast<std::size_t>(leaving) < items.size()) {
        if (const auto last = items[static_cast<std::size_t>(leaving)].object.lock()) {
            Scale(*last, Lerp(slide.centred, slide.small, t));
        }
    }
    return true;
}

// The items' objects still standing, in row order.
template <class Item>
std::vector<engine::SceneObject*> Objects(const std::vector<Item>& items) {
    std::vector<engine::SceneObject*> objects;
    for (const Item& item : items) {
        if (const auto object = item.object.lock()) {
            objects.push_back(object.get());
        }
    }
    return objects;
}

// The items' views still standing, in row order.
template <class View, class Item>
std::vector<View*> Views(const std::vector<Item>& items) {
    std::vector<View*> views;
    for (const Item& item : items) {
        if (const auto view = item.view.lock()) {
            views.push_back(view.get());
        }
    }
    return views;
}

} // namespace TovixApp::CarouselRow
