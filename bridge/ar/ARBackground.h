/*
 * Holds one background's data and serves both as a template and as the component of its scene
 * copy. Instantiate builds the face objects from the rows and returns the new component;
 * Initialize, inherited, must then collect them before the display calls can reach any.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/ar/ARItem.h"
#include "bridge/ar/ARItemObjects.h"
#include "bridge/ar/ItemColor.h"
#include "engine/json/Json.h"
#include "engine/math/Color.h"

namespace Havlora {

// Scenery around the face: a world's own background or one sold in the shop.
class ARBackground : public ARItemObjects, public ARItem {
public:
    struct Fields {
        std::string globalRepresentation;
        std::string bgID;
        std::int32_t bgPrice = 0;
        std::string dateBegin;
        std::string dateEnd;
        ItemColor effectColor; // tint of the camera effect when the background is shown
        std::vector<ARObjectRow> arObjects;
    };

    // The base is built before fields_, so the rows are copied out before the move empties the
    // parameter.
    explicit ARBackground(Fields fields) : ARItemObjects(fields.arObjects), fields_(std::move(fields)) {}

    ARBackground& Instantiate(engine::SceneObject& parent) const;

    const std::string& ID() const override { return fields_.bgID; }
    std::int32_t price() const override { return fields_.bgPrice; }
    const std::string& date_begin() const override { return fields_.dateBegin; }
    const std::string& date_end() const override { return fields_.dateEnd; }
    const std::string& Representation() const { return fields_.globalRepresentation; }
    // Converted on each call and returned by value, unlike the texts, which are references into
    // fields_ and live only as long as this object.
    engine::Color effect_color() const { return fields_.effectColor.ToColor(); }

    void DisplayAllBG() { SetVisibility(true); }

private:
    Fields fields_;
};
TOVIX_JSON_RECORD(ARBackground::Fields, globalRepresentation, bgID, bgPrice, dateBegin, dateEnd, effectColor,
                  arObjects)

} // namespace Havlora
