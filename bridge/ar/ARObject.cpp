#include "bridge/ar/ARObject.h"

#include "core/utils/EnumNames.h"

namespace Havlora {

namespace {

using T = ARObject::ARType;
constexpr auto kTypeNames = TovixCore::MakeEnumNames<T>({{T::HatObject, "HatObject"},
                                                         {T::NoseObject, "NoseObject"},
                                                         {T::HeadMasks, "HeadMasks"},
                                                         {T::ChinObject, "ChinObject"},
                                                         {T::GlassesObject, "GlassesObject"},
                                                         {T::EyebrowObject, "EyebrowObject"},
                                                         {T::MouthObject, "MouthObject"},
                                                         {T::LeftEye, "LeftEye"},
                                                         {T::RightEye, "RightEye"},
                                                         {T::LeftEars, "LeftEars"},
                                                         {T::RightEars, "RightEars"},
                                                         {T::FaceMask, "FaceMask"},
                                                         {T::Custom, "Custom"}},
                                                        "AR object type");

} // namespace

std::optional<ARObject::ARType> ARObject::TypeFromName(std::string_view name) {
    return kTypeNames.FromName(name);
}

} // namespace Havlora
