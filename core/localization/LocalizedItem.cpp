/*
 * Logs the missing component outside the LocalizedItem template, so the template's own header does
 * not include the logger.
 */
#include "core/localization/LocalizedItem.h"

#include "core/logging/MobileDebugView.h"

namespace Havlora::Detail {

void LogMissingLocalizedElement(const std::string& typeName, const std::string& objectName) {
    MobileDebugView::LogError("LocalizedItem : There is no component '" + typeName +
                              "' attached to the gameObject " + objectName);
}

} // namespace Havlora::Detail
