#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/ar/ARItem.h"
#include "bridge/ar/ARItemObjects.h"
#include "engine/json/Json.h"

namespace Havlora {

// A face mask: a set of objects placed on the face, won in a world or bought in the shop.
// A configuration keeps one as a template that is never placed; Instantiate makes the scene copy.
class ARMasks : public ARItemObjects, public ARItem {
public:
    struct Fields {
        std::string globalRepresentation;    // sprite path of the icon
        std::string globalRepresentationBig; // sprite path of the unlock picture
        std::string maskID;
        std::int32_t maskPrice = 0;
        std::string dateBegin;
        std::string dateEnd;
        std::vector<ARObjectRow> arObjects;
    };

    explicit ARMasks(Fields fields) : ARItemObjects(fields.arObjects), fields_(std::move(fields)) {}

    ARMasks& Instantiate(engine::SceneObject& parent) const;

    const std::string& ID() const override { return fields_.maskID; }
    std::int32_t price() const override { return fields_.maskPrice; }
    const std::string& date_begin() const override { return fields_.dateBegin; }
    const std::string& date_end() const override { return fields_.dateEnd; }
    const std::string& Representation() const { return fields_.globalRepresentation; }
    const std::string& RepresentationBig() const { return fields_.globalRepresentationBig; }

    void DisplayAllMask() { SetVisibility(true); }

private:
    Fields fields_;
};
TOVIX_JSON_RECORD(ARMasks::Fields, globalRepresentation, globalRepresentationBig, maskID, maskPrice,
                  dateBegin, dateEnd, arObjects)

} // namespace Havlora
