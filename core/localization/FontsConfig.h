#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <tl/expected.hpp>

#include "core/localization/ELanguage.h"

namespace engine {
class Font;
class Resources;
} // namespace engine

namespace Havlora {

// One face of a font family with how texts in it are sized: made for each lookup, the caller's.
struct GameFontStyle {
    GameFontStyle(std::shared_ptr<const engine::Font> font, float sizeFactor, float lineSpacing)
        : font(std::move(font)), sizeFactor(sizeFactor), lineSpacing(lineSpacing) {}

    std::shared_ptr<const engine::Font> font;
    float sizeFactor;
    float lineSpacing;
};

// The app's two font families, Latin and Chinese, in five pairs of faces: Game, OnBoarding,
// OnBoardingMedium, OnBoardingBold and OnBoardingSemiBold. Each face comes with a size factor
// and a line spacing. All ten fonts must be set.
class FontsConfig {
public:
    using FontPtr = std::shared_ptr<const engine::Font>;

    // The app's own configuration under the assets folder.
    static constexpr const char* appConfigPath = "config/Fonts.json";

    FontPtr ChineseGame;
    float chineseSizeFactor = 1;
    float chineseLineSpacing = 1;
    FontPtr ChineseOnBoarding;
    float chineseOnBoardingSizeFactor = 1;
    float chineseOnBoardingLineSpacing = 1;
    FontPtr ChineseOnBoardingMedium;
    float chineseOnBoardingMediumSizeFactor = 1;
    float chineseOnBoardingMediumLineSpacing = 1;
    FontPtr ChineseOnBoardingBold;
    float chineseOnBoardingBoldSizeFactor = 1;
    float chineseOnBoardingBoldLineSpacing = 1;
    FontPtr ChineseOnBoardingSemiBold;
    float chineseOnBoardingSemiBoldSizeFactor = 1;
    float chineseOnBoardingSemiBoldLineSpacing = 1;
    FontPtr LatinGame;
    float latinSizeFactor = 1;
    float latinLineSpacing = 1;
    FontPtr LatinOnBoarding;
    float latinOnBoardingSizeFactor = 1;
    float latinOnBoardingLineSpacing = 1;
    FontPtr LatinOnBoardingBold;
    float latinOnBoardingBoldSizeFactor = 1;
    float latinOnBoardingBoldLineSpacing = 1;
    FontPtr LatinOnBoardingSemiBold;
    float latinOnBoardingSemiBoldSizeFactor = 1;
    float latinOnBoardingSemiBoldLineSpacing = 1;
    FontPtr LatinOnBoardingMedium;
    float latinOnBoardingMediumSizeFactor = 1;
    float latinOnBoardingMediumLineSpacing = 1;

    // The counterpart of `currentFont` in the family `lang` needs (Chinese for CHI, Latin for
    // every other language), fonts compared by name; none when the font already is of that
    // family, is unknown, or is no font. std::logic_error when one of the ten fonts is not set.
    std::optional<GameFontStyle> GetFontStyle(const engine::Font* currentFont, ELanguage lang) const;

    // Reads a configuration written with the field names as keys, each font an object of
    // "name" and optional "glyphWidth" and "lineHeight"; missing factors and spacings are 1.
    // Says why when a font is missing or a value is not a positive number.
    static tl::expected<FontsConfig, std::string> FromJson(std::string_view text);
    // The configuration of an asset, or null after logging why it could not be read.
    static std::shared_ptr<FontsConfig> Load(const engine::Resources& resources, std::string_view path);
};

} // namespace Havlora
