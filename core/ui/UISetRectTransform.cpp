/*
 * Writes the sizeDelta of the component's own RectTransform into the one passed in; without one of
 * its own it logs an error and changes nothing.
 */
#include "core/ui/UISetRectTransform.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/RectTransform.h"

namespace TovixHavlora {

void UISetRectTransform::change(engine::RectTransform& rectToChange) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [&](engine::RectTransform& own) { rectToChange.sizeDelta = own.sizeDelta; });
}

} // namespace TovixHavlora
