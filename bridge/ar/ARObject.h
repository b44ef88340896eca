#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/scene/Component.h"

namespace Havlora {

// One picture of an AR item that sits on the face. Only its kind is kept here; items show and
// hide it through its scene object.
class ARObject : public engine::Component {
public:
    enum class ARType : std::int32_t {
        HatObject = 0,
        NoseObject = 1,
        HeadMasks = 2,
        ChinObject = 3,
        GlassesObject = 4,
        EyebrowObject = 5,
        MouthObject = 6,
        LeftEye = 7,
        RightEye = 8,
        LeftEars = 9,
        RightEars = 10,
        FaceMask = 11,
        Custom = 12,
    };

    explicit ARObject(ARType type = ARType::HatObject) : objectType(type) {}

    static std::optional<ARType> TypeFromName(std::string_view name);

    ARType objectType;
};

// A face object of an item template: the child object's name and the object's kind by name.
struct ARObjectRow {
    std::string name;
    std::string objectType = "HatObject";
};
TOVIX_JSON_RECORD(ARObjectRow, name, objectType)

} // namespace Havlora
