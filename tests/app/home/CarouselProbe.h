#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

// What the profile carousels' tests read of a row: its items' places and sizes, and the table
// cases of a row laid out.
namespace carousel_test {

inline const std::vector<std::string> kChildren{"Ada", "Ben", "Cleo"};

inline std::vector<float> Xs(const std::vector<engine::SceneObject*>& items) {
    std::vector<float> xs;
    for (const auto* item : items) {
        xs.push_back(item->GetComponent<engine::RectTransform>()->anchoredPosition.x);
    }
    return xs;
}

inline std::vector<float> Scales(const std::vector<engine::SceneObject*>& items) {
    std::vector<float> scales;
    for (const auto* item : items) {
        scales.push_back(item->localScale.x);
    }
    return scales;
}

// A row of `profiles` children, the one at `current` current, and where its items stand.
struct RowCase {
    std::string name;
    std::size_t profiles;
    std::size_t current;
    std::vector<float> xs; // the profiles', then the home row's add item's
    std::vector<float> scales;
};

inline void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace carousel_test
