/*
 * Start asks the player to prepare, and the completion event leads to PlayPrepared, which starts
 * playback.
 */
#include "app/home/UILoadMovie.h"

#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"

namespace TovixApp {

void UILoadMovie::Start() {
    auto player = VideoPlayerComponent.lock();
    if (!player) {
        Havlora::MobileDebugView::LogError("UILoadMovie: " + Object().Name() + " has no video player");
        return;
    }
    // Connected before Prepare(), so a completion raised at once is not missed.
    prepared_ = player->prepareCompleted.Connect(*this, &UILoadMovie::PlayPrepared);
    player->Prepare();
}

void UILoadMovie::OnDestroy() {
    prepared_.Reset();
}

void UILoadMovie::PlayPrepared() {
    // Locked again because the player may be gone by now.
    if (auto player = VideoPlayerComponent.lock()) {
        player->Play();
        OnVideoPlay.Raise();
    }
}

} // namespace TovixApp
