/*
 * Answers each check by raising the event that allows brushing, unconditionally.
 */
#include "app/home/CheckIfCanBrush.h"

namespace TovixApp {

void CheckIfCanBrush::checkIfCanBrushTooth() {
    OnCanBrush.Raise();
}

} // namespace TovixApp
