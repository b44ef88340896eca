/*
 * Each enabling clears the button's listeners before adding the counting one, so enabling again
 * doesn't count a press twice; the fifth press wraps the count to 0.
 */
#include "app/home/ActiveEventOnCombo.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Button.h"

namespace TovixApp {

void ActiveEventOnCombo::OnEnable() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Button>(*this, [](engine::Button& button) {
        button.RemoveAllListeners();
        button.onClick.Add([] {
            ++Counter;
            if (Counter >= CounterLimit) {
                Counter = 0;
            }
        });
    });
}

} // namespace TovixApp
