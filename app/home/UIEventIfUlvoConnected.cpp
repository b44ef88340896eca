/*
 * Gives Check an empty body, so calling it changes nothing.
 */
#include "app/home/UIEventIfUlvoConnected.h"

namespace TovixApp {

void UIEventIfUlvoConnected::Check() {}

} // namespace TovixApp
