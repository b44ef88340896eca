/*
 * Passes the end of a tutorial on to its subscribers.
 */
#include "game/tutorials/Tutorial.h"

namespace Havlora {

void Tutorial::OnTutorialEndEvent() {
    if (onTutorialEnd_.HasSubscribers()) {
        onTutorialEnd_.Raise();
    }
}

} // namespace Havlora
