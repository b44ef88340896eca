#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "app/game/GameScene.h"
#include "cli/ChildModel.h"
#include "cli/GameRecord.h"
#include "engine/render/Texture2D.h"

namespace Havlora {
class Profile;
}

namespace TovixCli {

class AppSession;

// One whole game of a built game scene, played to its end by the scripted child in fixed frames
// and watched into its record: objectives, monsters, coins, combo, pauses, the lesson's steps,
// the debrief and the brushing as the backend got it (or as the game kept it).
class GamePlay {
public:
    struct Options {
        ChildModel::Options child;
        // Seconds a frame.
        float frameStep = 1.0f / 60;
        // Runs one frame; none: the engine's own tick of frameStep.
        std::function<void()> tick;
        bool realtime = false;    // paces the frames to the clock
        bool progressBar = false; // the progress line on the output
        bool snapshot = false;    // the picture of the last frame of play
    };

    struct Result {
        GameRecord record;
        // Taken as the game ended, when asked: the picture or why there is none.
        std::optional<tl::expected<engine::Texture2D, std::string>> lastFrame;
        // The placeholders the picture looked for and did not find.
        std::vector<std::string> missingPictures;
    };

    // The handles of the game scene the engine has loaded; all null when none is.
    static TovixApp::GameScene::Handles Find(engine::Engine& engine);

    // Plays for `profile` (null or the local one: the offline child). Raises std::runtime_error
    // when the scene has no game or the game does not end.
    static Result Play(AppSession& session, const TovixApp::GameScene::Handles& scene,
                       const std::shared_ptr<Havlora::Profile>& profile, const Options& options,
                       std::ostream& out);
};

} // namespace TovixCli
