#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/camera/ObfuscatedPath.h"
#include "bridge/camera/ObfuscationAsset.h"
#include "bridge/camera/WebcamRendererConfig.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using Havlora::ObfuscatedPath;
using Havlora::ObfuscationAsset;
using Havlora::WebcamRendererConfig;

TEST(ObfuscatedPath, KeyRepeatsTheTypeNameBeyondTheTarget) {
    EXPECT_EQ(ObfuscatedPath::KeyName(ObfuscationAsset::key()), "Havlora::ObfuscationAsset");
    // The results follow target length / key length + 1 copies: 0 / 3 + 1 = 1, 3 / 3 + 1 = 2, 7 /
    // 3 + 1 = 3. The key thus outlasts the target even at an exact multiple. An empty key stays
    // empty.
    EXPECT_EQ(ObfuscatedPath::RepeatedKey("abc", 0), "abc");
    EXPECT_EQ(ObfuscatedPath::RepeatedKey("abc", 3), "abcabc");
    EXPECT_EQ(ObfuscatedPath::RepeatedKey("abc", 7), "abcabcabc");
    EXPECT_EQ(ObfuscatedPath::RepeatedKey("", 7), "");
}

TEST(ObfuscatedPath, ScramblesWithTheKeyAndRoundTripsPathsOfAnyLength) {
    const std::string name = ObfuscatedPath::KeyName(ObfuscationAsset::key()); // 25 characters
    // The lengths surround the 25-character key: 0, 1, 24, 25, 27 and 312, the last needing 13
    // copies. The final path adds bytes above 127 and control characters, which must come back
    // unchanged.
    const std::vector<std::string> paths = {
        "",
        "a",
        name.substr(0, 24),
        std::string(name.size(), 'x'),
        "camera/DetectionModel.bytes",
        std::string(300, 'p') + "/model.bytes",
        "caf\xc3\xa9/\x7f\x01\xff.bin",
    };
    for (const auto& clear : paths) {
        const ObfuscatedPath scrambled = ObfuscatedPath::ObfuscatePath(clear, ObfuscationAsset::key());
        ASSERT_EQ(scrambled.Path().size(), clear.size()) << clear;
        EXPECT_EQ(scrambled.GetClearPath(ObfuscationAsset::key()), clear) << clear;
        // A key type of another name reads something else.
        if (!clear.empty()) {
            EXPECT_NE(scrambled.GetClearPath(typeid(int)), clear) << clear;
        }
    }
    // Each byte is the character xor the key character at that position.
    const ObfuscatedPath two = ObfuscatedPath::ObfuscatePath("ab", ObfuscationAsset::key());
    EXPECT_EQ(two.Path(), (std::vector<std::uint8_t>{'a' ^ 'H', 'b' ^ 'a'}));
}

TEST(WebcamRendererConfig, TheShippedAssetNamesTheShippedModel) {
    const engine::Resources assets;
    auto config = WebcamRendererConfig::Load(assets);
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(config->WebcamAskWidth(), 1280);
    EXPECT_EQ(config->WebcamAskHeight(), 720);
    EXPECT_EQ(config->ToothbrushModel(), WebcamRendererConfig::TovixModel::PELLMOR_ADDON_V3_PRODUCT);
    EXPECT_FALSE(config->Debug4RV());

    // The model is reached twice, through the scrambled path here and through the clear path
    // below, so both routes must end at the same bytes.
    const ObfuscationAsset model(assets, config->Asset());
    const auto bytes = assets.LoadBytes(config->Asset().GetClearPath(ObfuscationAsset::key()));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(model.obfuscationAsset());
    // The buffer is the loaded resource's own memory, not a copy.
    EXPECT_EQ(model.Buffer().data(), model.obfuscationAsset()->data());
    EXPECT_EQ(std::vector<std::uint8_t>(model.Buffer().begin(), model.Buffer().end()), *bytes);
}

TEST(WebcamRendererConfig, ModelNamesReadBackAsTheirValues) {
    const auto& names = WebcamRendererConfig::ModelNames();
    EXPECT_EQ(names.FromName("TOVIX_SHOW_A_PAINTED"), WebcamRendererConfig::TovixModel::TOVIX_SHOW_A_PAINTED);
    EXPECT_EQ(static_cast<int>(*names.FromName("PELLMOR_ADDON_V3_PRODUCT")), 102);
    EXPECT_EQ(names.FromNumber(28), std::nullopt); // the values jump from 27 to 100
}

TEST(WebcamRendererConfig, UnusableAssetsSayWhy) {
    test_support::TempFolder folder;
    const engine::Resources assets(folder.Path());
    const auto write = [&](const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        std::ofstream(folder.Path() / "config.json") << text;
        return WebcamRendererConfig::Load(assets, "config.json");
    };
    EXPECT_FALSE(WebcamRendererConfig::Load(assets, "none.json"));
    EXPECT_FALSE(write("{ not json"));
    EXPECT_NE(write(R"({"WebcamW": 0, "WebcamH": 720})").error().find("positive"), std::string::npos);
    // 55 falls in the gap between 27 and 100, so the number names no model.
    EXPECT_NE(
        write(R"({"WebcamW": 1280, "WebcamH": 720, "ToothbrushModel_": 55})").error().find("TovixModel"),
        std::string::npos);
    // 300 does not fit in a byte, which is what each path element must be.
    EXPECT_FALSE(write(R"({"WebcamW": 1280, "WebcamH": 720, "Asset_": {"path": [300]}})"));
    // A configuration without Asset_ still loads.
    auto fine = write(R"({"WebcamW": 640, "WebcamH": 480, "ToothbrushModel_": 13})");
    ASSERT_TRUE(fine) << fine.error();
    EXPECT_EQ(fine->ToothbrushModel(), WebcamRendererConfig::TovixModel::Addon_Ulvo_V1);
}

TEST(ObfuscationAsset, APathThatNamesNoResourceHasNoBytesToTake) {
    const engine::Resources assets;
    const ObfuscationAsset missing(
        assets, ObfuscatedPath::ObfuscatePath("camera/Missing.bytes", ObfuscationAsset::key()));
    // Construction tolerates the failed lookup; the exception comes when the bytes are asked for.
    EXPECT_FALSE(missing.obfuscationAsset());
    EXPECT_THROW(missing.Buffer(), std::runtime_error);
}

} // namespace
