#pragma once

#include <cstdint>
#include <string>

namespace TovixCore {

enum class AnimationOrder : std::int32_t { ExitingThenLanding = 0, LandingThenExiting = 1 };
enum class ScreenAnimationType : std::int32_t { None = 0, In = 1, Out = 2 };
enum class ScreenPosition : std::int32_t { ExitingOnTop = 0, LandingOnTop = 1 };

// How one change of screen is animated: which screen is drawn on top, which animates first and
// what each plays. Shared by many transitions, so it never changes after construction.
class ScreenTransitionAnimation {
public:
    ScreenTransitionAnimation(AnimationOrder order, ScreenAnimationType exitingAnimation,
                              ScreenAnimationType landingAnimation, TovixCore::ScreenPosition screenPosition)
        : Order(order), ScreenPosition(screenPosition), ExitingAnimationType(exitingAnimation),
          LandingAnimationType(landingAnimation) {}

    // The trigger names: the type's name, or its number for a value outside the enumeration.
    std::string GetExitingAnimationType() const { return GetTriggerName(ExitingAnimationType); }
    std::string GetLandingAnimationType() const { return GetTriggerName(LandingAnimationType); }
    static std::string GetTriggerName(ScreenAnimationType animationType);

    // The clip names; a value outside the enumeration plays "ScreenSlideNone".
    static std::string GetAnimationName(ScreenAnimationType animationType);
    std::string GetExitingAnimationName() const { return GetAnimationName(ExitingAnimationType); }
    std::string GetLandingAnimationName() const { return GetAnimationName(LandingAnimationType); }

    const AnimationOrder Order;
    const TovixCore::ScreenPosition ScreenPosition;
    const ScreenAnimationType ExitingAnimationType;
    const ScreenAnimationType LandingAnimationType;
};

} // namespace TovixCore
