#pragma once

#include <memory>
#include <vector>

#include "core/analytics/OnboardingScreens.h"
#include "core/navigation/IScreenToPrefabMap.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// The template of each onboarding screen, as rows.
class OnboardingScreensPrefabs : public TovixCore::IScreenToPrefabMap<OnboardingScreens> {
public:
    struct ScreenEnumToPrefab {
        OnboardingScreens ScreenEnum = OnboardingScreens::None;
        engine::Prefab Prefab;
    };

    std::vector<ScreenEnumToPrefab> rows;

    // The template of the first row of the screen; an empty one without a row.
    engine::Prefab GetPrefabFromScreen(OnboardingScreens screenEnum) const override;

    // The app's rows, from OnboardingScreenTemplates.cpp.
    static std::shared_ptr<OnboardingScreensPrefabs> AppScreens();
};

// The app's screen templates, one row per screen that has one.
std::vector<OnboardingScreensPrefabs::ScreenEnumToPrefab> OnboardingScreenTemplates();

} // namespace TovixApp
