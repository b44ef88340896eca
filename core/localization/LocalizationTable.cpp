/*
 * Passes the table template's error and info messages on to MobileDebugView, with their text
 * unchanged.
 */
#include "core/localization/LocalizationTable.h"

#include "core/logging/MobileDebugView.h"

namespace Havlora::Detail {

void LogLocalizationError(const std::string& text) {
    MobileDebugView::LogError(text);
}

void LogLocalizationInfo(const std::string& text) {
    MobileDebugView::LogInfo(text);
}

} // namespace Havlora::Detail
