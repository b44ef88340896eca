#pragma once

#include "core/analytics/OnboardingScreens.h"
#include "core/navigation/NavigationPresenter.h"

namespace TovixApp {

// Shows the onboarding's screens.
class OnboardingPresenter : public TovixCore::NavigationPresenter<OnboardingScreens> {};

} // namespace TovixApp
