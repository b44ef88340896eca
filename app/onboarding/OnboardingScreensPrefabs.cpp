/*
 * Finds a screen's template by searching the rows in order, and fills those rows for the app from
 * OnboardingScreenTemplates.
 */
#include "app/onboarding/OnboardingScreensPrefabs.h"

#include <algorithm>

namespace TovixApp {

engine::Prefab OnboardingScreensPrefabs::GetPrefabFromScreen(OnboardingScreens screenEnum) const {
    const auto row = std::find_if(rows.begin(), rows.end(), [screenEnum](const ScreenEnumToPrefab& each) {
        return each.ScreenEnum == screenEnum;
    });
    // With the app's rows, None and Exit end up here with an empty prefab.
    return row == rows.end() ? engine::Prefab() : row->Prefab;
}

std::shared_ptr<OnboardingScreensPrefabs> OnboardingScreensPrefabs::AppScreens() {
    auto prefabs = std::make_shared<OnboardingScreensPrefabs>();
    prefabs->rows = OnboardingScreenTemplates();
    return prefabs;
}

} // namespace TovixApp
