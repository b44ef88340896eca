/*
 * Counts taps, restarts a reset timer after each one short of the goal, and raises the event on
 * the tap that reaches it.
 */
#include "app/home/UIButtonMultiClic.h"

namespace TovixApp {

void UIButtonMultiClic::onClick() {
    // The previous tap's timer must stop first, or it would clear the count in the middle of a
    // series.
    StopAllRoutines();
    ++nbClick;
    if (nbClick < nbClickMax) {
        StartRoutine(ForgetTaps());
        return;
    }
    nbClick = 0;
    OnMultiClickOk.Raise();
}

engine::Routine UIButtonMultiClic::ForgetTaps() {
    co_await engine::WaitForSeconds(TapWindow);
    nbClick = 0;
}

} // namespace TovixApp
