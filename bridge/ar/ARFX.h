/*
 * Describes one camera effect by the name of its material and a list of face objects, which may be
 * empty. The same class is the template and the placed component: Instantiate copies the fields
 * into a new scene object, and showing the decorations works once Initialize has collected them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/ar/ARItem.h"
#include "bridge/ar/ARItemObjects.h"
#include "engine/json/Json.h"

namespace Havlora {

// A camera filter with optional decorations.
class ARFX : public ARItemObjects, public ARItem {
public:
    struct Fields {
        std::string globalRepresentation;
        std::string FxMaterial; // name of the material put on the camera picture
        std::string FXID;
        std::int32_t FXPrice = 0;
        std::string dateBegin;
        std::string dateEnd;
        std::string dateNew;
        std::vector<ARObjectRow> arObjects;
    };

    // The rows are held twice, in the base for building and in fields_ for the record; the base
    // copies them first, while the parameter is still whole.
    explicit ARFX(Fields fields) : ARItemObjects(fields.arObjects), fields_(std::move(fields)) {}

    ARFX& Instantiate(engine::SceneObject& parent) const;

    const std::string& ID() const override { return fields_.FXID; }
    std::int32_t price() const override { return fields_.FXPrice; }
    const std::string& date_begin() const override { return fields_.dateBegin; }
    const std::string& date_end() const override { return fields_.dateEnd; }
    const std::string& Representation() const { return fields_.globalRepresentation; }
    const std::string& fx_material() const { return fields_.FxMaterial; }
    // Not part of ARItem, so a caller needs the ARFX type to read it.
    const std::string& date_new() const { return fields_.dateNew; }

    void DisplayAllFX() { SetVisibility(true); }

private:
    Fields fields_;
};
TOVIX_JSON_RECORD(ARFX::Fields, globalRepresentation, FxMaterial, FXID, FXPrice, dateBegin, dateEnd, dateNew,
                  arObjects)

} // namespace Havlora
