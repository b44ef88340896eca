/*
 * Gives each animation type two names: the trigger that starts it and the clip whose length times
 * it. A new type needs an entry in both tables.
 */
#include "core/navigation/ScreenTransitionAnimation.h"

#include "core/utils/EnumNames.h"

namespace TovixCore {

namespace {

using Type = ScreenAnimationType;

constexpr auto triggerNames = MakeEnumNames<Type>(
    {{Type::None, "None"}, {Type::In, "In"}, {Type::Out, "Out"}}, "screen animation type");

constexpr auto clipNames = MakeEnumNames<Type>(
    {{Type::None, "ScreenSlideNone"}, {Type::In, "ScreenSlideIn"}, {Type::Out, "ScreenSlideOut"}},
    "screen animation clip");

} // namespace

std::string ScreenTransitionAnimation::GetTriggerName(ScreenAnimationType animationType) {
    if (auto name = triggerNames.Name(animationType)) {
        return std::string(*name);
    }
    // A value of 7, for example, gives "7".
    return std::to_string(static_cast<std::int32_t>(animationType));
}

std::string ScreenTransitionAnimation::GetAnimationName(ScreenAnimationType animationType) {
    // The fallback is read on every call, even when the type is found, so the None entry must
    // stay.
    return std::string(clipNames.Name(animationType).value_or(*clipNames.Name(Type::None)));
}

} // namespace TovixCore
