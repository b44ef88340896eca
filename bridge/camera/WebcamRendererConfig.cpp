/*
 * Loads the camera configuration from a JSON asset and checks it before it is used, and holds the
 * table that ties model numbers to their names. Load goes from text to record to value checks and
 * stops at the first failure, returning the reason as text instead of raising. The name table
 * serves twice: callers read it through ModelNames, and Load uses it to decide which model numbers
 * are acceptable.
 */
#include "bridge/camera/WebcamRendererConfig.h"

#include <string>

namespace Havlora {

namespace {

using Model = WebcamRendererConfig::TovixModel;

// A new model needs an enumerator, a row here and a higher count, and the count also stands in the
// return type of ModelNames. An enumerator without a row would be refused by Load.
constexpr TovixCore::EnumNames<Model, 31> kModelNames(
    {
        {Model::Addon_Shape1_V1, "Addon_Shape1_V1"},
        {Model::Addon_Shape1_V1_red, "Addon_Shape1_V1_red"},
        {Model::Addon_Shape2_V1, "Addon_Shape2_V1"},
        {Model::Addon_Shape2_V1B, "Addon_Shape2_V1B"},
        {Model::Addon_Shape2_V2, "Addon_Shape2_V2"},
        {Model::Addon_Shape3_V1, "Addon_Shape3_V1"},
        {Model::Addon_Shape3_V2, "Addon_Shape3_V2"},
        {Model::Addon_Shape3_V2W, "Addon_Shape3_V2W"},
        {Model::Addon_Shape3_V2P, "Addon_Shape3_V2P"},
        {Model::Addon_Shape3_V2P_TEST, "Addon_Shape3_V2P_TEST"},
        {Model::Addon_Shape3_V3, "Addon_Shape3_V3"},
        {Model::Addon_Shape3_V4W, "Addon_Shape3_V4W"},
        {Model::Addon_Shape4_V1, "Addon_Shape4_V1"},
        {Model::Addon_Ulvo_V1, "Addon_Ulvo_V1"},
        {Model::Addon_Ulvo_V1P, "Addon_Ulvo_V1P"},
        {Model::Addon_Ulvo_V1Y, "Addon_Ulvo_V1Y"},
        {Model::Addon_Ulvo_V2, "Addon_Ulvo_V2"},
        {Model::Addon_Shape3_V2P_PELLMOR1, "Addon_Shape3_V2P_PELLMOR1"},
        {Model::SIGNATURE_HAVLORA_V1, "SIGNATURE_HAVLORA_V1"},
        {Model::SIGNATURE_HAVLORA_V2, "SIGNATURE_HAVLORA_V2"},
        {Model::SIGNATURE_HAVLORA_MULTI_V1, "SIGNATURE_HAVLORA_MULTI_V1"},
        {Model::BELMARO_Addon_SHAPE4_V1, "BELMARO_Addon_SHAPE4_V1"},
        {Model::BELMARO_Addon_SHAPE5_V1, "BELMARO_Addon_SHAPE5_V1"},
        {Model::BELMARO_Addon_SHAPE6_V1, "BELMARO_Addon_SHAPE6_V1"},
        {Model::PELLMOR_ADDON_V1, "PELLMOR_ADDON_V1"},
        {Model::Addon_Ulvo_V1P_MINI, "Addon_Ulvo_V1P_MINI"},
        {Model::Addon_Shape1_ANIMAL, "Addon_Shape1_ANIMAL"},
        {Model::TOVIX_SHOW_A, "TOVIX_SHOW_A"},
        {Model::TOVIX_SHOW_A_PAINTED, "TOVIX_SHOW_A_PAINTED"},
        {Model::PELLMOR_ADDON_V2_BETA_TEST, "PELLMOR_ADDON_V2_BETA_TEST"},
        {Model::PELLMOR_ADDON_V3_PRODUCT, "PELLMOR_ADDON_V3_PRODUCT"},
    },
    "TovixModel");

} // namespace

const TovixCore::EnumNames<Model, 31>& WebcamRendererConfig::ModelNames() {
    return kModelNames;
}

engine::json::Parsed<WebcamRendererConfig> WebcamRendererConfig::Load(const engine::Resources& assets,
                                                                      std::string_view path) {
    auto text = assets.LoadText(path);
    if (!text) {
        return tl::unexpected(text.error());
    }
    auto config = engine::json::TryFromJson<WebcamRendererConfig>(*text);
    if (!config) {
        // The parser's message does not depend on the path it came from, so the path is put in
        // front.
        return tl::unexpected(std::string(path) + ": " + config.error());
    }
    // Zero is refused as well as negative sizes: 640 by 0 fails.
    if (config->WebcamW <= 0 || config->WebcamH <= 0) {
        return tl::unexpected(std::string(path) + ": the camera size must be positive");
    }
    // The numbers have a gap between 27 and 100. A model of 28 has no row, so the error ends in
    // "not a TovixModel: 28".
    if (!kModelNames.Name(config->ToothbrushModel_)) {
        return tl::unexpected(std::string(path) + ": not a TovixModel: " +
                              std::to_string(static_cast<std::int32_t>(config->ToothbrushModel_)));
    }
    return config;
}

} // namespace Havlora
