#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The shop and photo-booth screen: a grid of item cells in three tabs (masks 0, backgrounds 1,
// FX 2) narrowed by a filter. Tab and filter survive disabling; only InitShopNavigation brings
// them back to the masks tab with no filter.
class UIShopPhotoBooth : public engine::Component {
public:
    static constexpr const char* TabIndex = "tab";
    static constexpr const char* FilterIndex = "filter";
    static constexpr int NoFilter = -1;
    static constexpr int MasksTab = 0;

    // Set in the scene. The item grid; the first-item guide locks its scrolling.
    engine::ComponentHandle<engine::ScrollRect> ScollItem;
    // Set in the scene: per tab, the button shown while the tab is selected.
    std::vector<engine::ComponentHandle<engine::Button>> tabButtonOn;
    // The price button object of the first mask cell when that mask is on sale; filled with the
    // masks grid, and kept as it was when the first mask is owned or locked.
    engine::ObjectHandle firstMask;

    // "tab" and "filter".
    std::map<std::string, int> indexs{{FilterIndex, NoFilter}, {TabIndex, MasksTab}};
    // The list flags handed to the bank; a filter sets all four at once.
    bool shouldDisplayOwnedItems = true;
    bool shouldDisplayNotOwnedItems = true;
    bool shouldDisplayLockedItems = true;
    bool shouldDisplayNewItems = false;

    // Back to the masks tab with no filter; the grid is filled again when reloadItems is set.
    void InitShopNavigation(bool reloadItems);
    // Runs the selected masks tab's click, which opens the window on the masks.
    void ForceClickMaskTab();
    // Fills the grid for the current tab and filter (and so sets firstMask on the masks tab).
    virtual void reloadContent();

protected:
    void Awake() override;
};

} // namespace Havlora
