/*
 * Loads a world's clips and mixer group names from a JSON resource and turns them into a
 * WorldAudioConfig. Read carries the text through parsing, the check of the list lengths and the
 * conversion of the clips, and it stops at the first error. Load is the way in from outside: it
 * logs that error and returns no value, so callers never get a half-filled configuration.
 */
#include "game/progress/WorldAudioConfig.h"

#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

struct ClipFile {
    std::string name;
    float length = 0;
};
TOVIX_JSON_RECORD(ClipFile, name, length)

struct WorldAudioFile {
    std::vector<ClipFile> levelSounds;
    std::vector<ClipFile> levelEndSounds;
    std::vector<ClipFile> levelEndVarSounds;
    std::string mixerGroup;
    std::string EndMixerGroup;
    std::string EndVarMixerGroup;
};
TOVIX_JSON_RECORD(WorldAudioFile, levelSounds, levelEndSounds, levelEndVarSounds, mixerGroup, EndMixerGroup,
                  EndVarMixerGroup)

engine::json::Parsed<WorldAudioConfig::Clips> ToClips(const std::vector<ClipFile>& files) {
    WorldAudioConfig::Clips clips;
    for (const ClipFile& file : files) {
        // Written as a negated comparison so that NaN is refused along with negative lengths; a
        // length of 0 passes.
        if (file.name.empty() || !(file.length >= 0)) {
            return tl::unexpected("a clip needs a name and a length of 0 or more, got '" + file.name + "'");
        }
        clips.push_back(std::make_shared<const engine::AudioClip>(file.name, file.length));
    }
    return clips;
}

engine::json::Parsed<WorldAudioConfig> Read(const engine::Resources& assets, std::string_view path) {
    const auto text = assets.LoadText(path);
    if (!text) {
        return tl::unexpected(text.error());
    }
    const auto file = engine::json::TryFromJson<WorldAudioFile>(*text);
    if (!file) {
        return tl::unexpected(file.error());
    }
    // The lists are used by common index, so lengths of 4, 4 and 3 are refused. Three empty lists
    // pass.
    if (file->levelEndSounds.size() != file->levelSounds.size() ||
        file->levelEndVarSounds.size() != file->levelSounds.size()) {
        return tl::unexpected(std::string("the game, end and end-variant clips are not parallel"));
    }
    // The clip lists start empty here and are filled by the loop below.
    WorldAudioConfig config{.mixerGroup = file->mixerGroup,
                            .EndMixerGroup = file->EndMixerGroup,
                            .EndVarMixerGroup = file->EndVarMixerGroup};
    // The pairs hold pointers, so each converted list is written into config itself and not into a
    // copy.
    for (auto [list, out] : {std::pair{&file->levelSounds, &config.levelSounds},
                             std::pair{&file->levelEndSounds, &config.levelEndSounds},
                             std::pair{&file->levelEndVarSounds, &config.levelEndVarSounds}}) {
        auto clips = ToClips(*list);
        // One bad clip rejects the whole file; leaving it out would shift the later clips against
        // the other two lists.
        if (!clips) {
            return tl::unexpected(clips.error());
        }
        *out = std::move(*clips);
    }
    return config;
}

} // namespace

std::optional<WorldAudioConfig> WorldAudioConfig::Load(const engine::Resources& assets,
                                                       std::string_view path) {
    auto config = Read(assets, path);
    if (!config) {
        MobileDebugView::LogError("World audio " + std::string(path) + " cannot be read: " + config.error());
        return std::nullopt;
    }
    return std::move(*config);
}

} // namespace Havlora
