#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"

namespace engine {
class Resources;
}

namespace Havlora {

class EnemiesFeedback;
class ToothbrushFeedback;
class TovixFeedback;

// The content of one world, or of the shop: its item templates, and per mask the number of
// finished games of the world from which the mask can be won.
class LevelConfig {
public:
    using Masks_t = std::vector<std::shared_ptr<const ARMasks>>;
    using Backgrounds_t = std::vector<std::shared_ptr<const ARBackground>>;
    using FX_t = std::vector<std::shared_ptr<const ARFX>>;
    // Feedback templates: components never placed in a scene, whose editor-set fields the game
    // copies onto its objects at each game's start.
    using EnemiesTemplate_t = std::shared_ptr<const Havlora::EnemiesFeedback>;
    using ToothbrushTemplates_t = std::vector<std::shared_ptr<const ToothbrushFeedback>>;
    using FeedbackTemplates_t = std::vector<std::shared_ptr<const TovixFeedback>>;

    LevelConfig() = default;
    // std::invalid_argument unless there is one condition per mask.
    LevelConfig(Masks_t masks, Backgrounds_t backgrounds, FX_t fx, std::vector<std::int32_t> maskConditions);

    // Reads the file and the item templates it names; a template that cannot be read is
    // reported and left out with its condition. None, reported, when the file cannot be read.
    static std::optional<LevelConfig> Load(const engine::Resources& assets, std::string_view path);

    const Masks_t& Masks() const { return _FaceMasks; }
    const Backgrounds_t& Backgrounds() const { return _Backgrounds; }
    const FX_t& FX() const { return _FX; }
    const std::vector<std::int32_t>& MaskConditions() const { return _NbGamePerMask; }

    // Copied onto every tooth of the mouth.
    const EnemiesTemplate_t& EnemiesFeedback() const { return _EnemiesFeedback; }
    // Copied onto the game's "Toothbrush" object and attached to all five zones.
    const ToothbrushTemplates_t& ToothbrushFeedbacks() const { return _ToothbrushFeedbacks; }
    // Tooth feedbacks are copied onto every tooth; any other feedback gets one copy in the scene.
    const FeedbackTemplates_t& ToothFeedbacks() const { return _ToothFeedbacks; }
    // The templates are code, not data: the world's content sets them after loading.
    void SetFeedbackTemplates(EnemiesTemplate_t enemies, ToothbrushTemplates_t toothbrush,
                              FeedbackTemplates_t tooth);

private:
    Masks_t _FaceMasks;
    Backgrounds_t _Backgrounds;
    FX_t _FX;
    std::vector<std::int32_t> _NbGamePerMask;
    EnemiesTemplate_t _EnemiesFeedback;
    ToothbrushTemplates_t _ToothbrushFeedbacks;
    FeedbackTemplates_t _ToothFeedbacks;
};

// An item template file; none, reported, when it cannot be read.
std::shared_ptr<const ARMasks> LoadMaskTemplate(const engine::Resources& assets, std::string_view path);
std::shared_ptr<const ARBackground> LoadBackgroundTemplate(const engine::Resources& assets,
                                                           std::string_view path);
std::shared_ptr<const ARFX> LoadFXTemplate(const engine::Resources& assets, std::string_view path);

} // namespace Havlora
