#pragma once

#include <cstdint>
#include <string_view>

#include "bridge/camera/ObfuscatedPath.h"
#include "core/utils/EnumNames.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace Havlora {

// The camera configuration asset: the camera size asked of the controller, the add-on model
// its detection is set up for, and the scrambled path of the detection model.
class WebcamRendererConfig {
public:
    // The toothbrush add-on the camera detection looks for; sent to the controller as a number.
    enum class TovixModel : std::int32_t {
        Addon_Shape1_V1 = 0,
        Addon_Shape1_V1_red = 1,
        Addon_Shape2_V1 = 2,
        Addon_Shape2_V1B = 3,
        Addon_Shape2_V2 = 4,
        Addon_Shape3_V1 = 5,
        Addon_Shape3_V2 = 6,
        Addon_Shape3_V2W = 7,
        Addon_Shape3_V2P = 8,
        Addon_Shape3_V2P_TEST = 9,
        Addon_Shape3_V3 = 10,
        Addon_Shape3_V4W = 11,
        Addon_Shape4_V1 = 12,
        Addon_Ulvo_V1 = 13,
        Addon_Ulvo_V1P = 14,
        Addon_Ulvo_V1Y = 15,
        Addon_Ulvo_V2 = 16,
        Addon_Shape3_V2P_PELLMOR1 = 17,
        SIGNATURE_HAVLORA_V1 = 18,
        SIGNATURE_HAVLORA_V2 = 19,
        SIGNATURE_HAVLORA_MULTI_V1 = 20,
        BELMARO_Addon_SHAPE4_V1 = 21,
        BELMARO_Addon_SHAPE5_V1 = 22,
        BELMARO_Addon_SHAPE6_V1 = 23,
        PELLMOR_ADDON_V1 = 24,
        Addon_Ulvo_V1P_MINI = 25,
        Addon_Shape1_ANIMAL = 26,
        TOVIX_SHOW_A = 27,
        TOVIX_SHOW_A_PAINTED = 100,
        PELLMOR_ADDON_V2_BETA_TEST = 101,
        PELLMOR_ADDON_V3_PRODUCT = 102,
    };

    // The secret menu steps through these names and reads the chosen one back.
    static const TovixCore::EnumNames<TovixModel, 31>& ModelNames();

    static constexpr std::string_view kAssetPath = "config/WebcamRendererConfig.json";

    // The asset at `path`, or why it cannot be used: unreadable, not a record of this shape, a
    // camera size that is not positive or a model without a row.
    static engine::json::Parsed<WebcamRendererConfig> Load(const engine::Resources& assets,
                                                           std::string_view path = kAssetPath);

    std::int32_t WebcamAskWidth() const { return WebcamW; }
    std::int32_t WebcamAskHeight() const { return WebcamH; }
    TovixModel ToothbrushModel() const { return ToothbrushModel_; }
    bool Debug4RV() const { return Debug4RV_; }
    const ObfuscatedPath& Asset() const { return Asset_; }

    // Read the next time a plug-in is made.
    void SetToothbrushModel(TovixModel newModel) { ToothbrushModel_ = newModel; }
    void Set4RVDebugEnabled(bool enabled) { Debug4RV_ = enabled; }
    void SetAssetPath(ObfuscatedPath obfuscatedPath) { Asset_ = std::move(obfuscatedPath); }

    // Stored under these names in the asset.
    std::int32_t WebcamW = 0;
    std::int32_t WebcamH = 0;
    TovixModel ToothbrushModel_ = TovixModel::PELLMOR_ADDON_V3_PRODUCT;
    bool Debug4RV_ = false;
    ObfuscatedPath Asset_;
};

TOVIX_JSON_RECORD(WebcamRendererConfig, WebcamW, WebcamH, ToothbrushModel_, Debug4RV_, Asset_)

} // namespace Havlora
