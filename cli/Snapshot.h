#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Engine;
class Resources;
} // namespace engine

namespace platform {
class SimulatedCameraController;
}

namespace TovixCli {

// The game's screen at one frame, as a picture: the camera's picture as the game shows it, the
// face objects of the masks shown on the child's face, the monsters the main camera shows on the
// teeth, and the mask a boss wears. Each is drawn from its own picture; content that has none is
// drawn from its placeholder in the assets, or left out and named by Missing.
class Snapshot {
public:
    // Placeholders: these folders, then the mask id, "/", the face object's name and ".png" ...
    static constexpr const char* kMaskPlaceholders = "placeholders/masks/";
    // ... or the monster sprite's name and ".png".
    static constexpr const char* kMonsterPlaceholders = "placeholders/monsters/";

    // The assets outlive the snapshot.
    explicit Snapshot(const engine::Resources& assets) : assets_(assets) {}

    // The screen as the scene shows it now; the reason when the scene has no camera picture
    // panel or the camera has filmed nothing. It raises nothing, so it may run inside a frame.
    tl::expected<engine::Texture2D, std::string> Take(engine::Engine& engine,
                                                      const platform::SimulatedCameraController& camera);
    // Stamps over `picture` the face objects of the masks shown on the face the camera filmed
    // last, where the camera picture panel lies in it (`panel`, in pixels from the bottom-left);
    // nothing when that frame shows no face.
    void StampMasks(engine::Engine& engine, const platform::SimulatedCameraController& camera,
                    engine::Texture2D& picture, const engine::Rect& panel);
    // The placeholders the last picture looked for and did not find.
    const std::vector<std::string>& Missing() const { return missing_; }

    // Raises std::runtime_error naming the file when it cannot be written.
    static void Write(const engine::Texture2D& picture, const std::filesystem::path& path);

private:
    // The picture of a placeholder; null, and named in Missing, when the assets lack it or it
    // cannot be read.
    const engine::Texture2D* Placeholder(const std::string& path);

    const engine::Resources& assets_;
    std::map<std::string, std::shared_ptr<const engine::Texture2D>> placeholders_;
    std::vector<std::string> missing_;
};

} // namespace TovixCli
