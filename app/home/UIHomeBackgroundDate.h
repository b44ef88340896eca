#pragma once

#include <cstdint>
#include <string>

#include "bridge/ar/ARItem.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// The dated item on a home background template: its seasonal window as a shop item.
class UIHomeBackgroundDate : public engine::Component, public Havlora::ARItem {
public:
    // "dd/MM"; empty: no window.
    std::string dateBegin;
    std::string dateEnd;
    std::string bgID;
    std::int32_t bgPrice = 0;

    const std::string& ID() const override { return bgID; }
    std::int32_t price() const override { return bgPrice; }
    const std::string& date_begin() const override { return dateBegin; }
    const std::string& date_end() const override { return dateEnd; }
};

} // namespace TovixApp
