/*
 * Reads the font configuration from JSON and swaps a font for its counterpart in the other script.
 * One table of face pairs drives both jobs: each face holds the JSON keys and the members they
 * fill, so from_json and GetFontStyle walk the same list. Load fetches the text and passes it to
 * FromJson, and a failure of either ends as a logged error and a null pointer.
 */
#include "core/localization/FontsConfig.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"

namespace Havlora {

namespace {

using engine::json::Json;
using engine::json::JsonError;

// One face of the configuration: its font and sizes, with the keys they are stored under.
struct Face {
    const char* fontKey;
    // Pointers to members let one constant table serve every FontsConfig object, for writing in
    // ReadFace and for reading in GetFontStyle.
    FontsConfig::FontPtr FontsConfig::*font;
    const char* sizeFactorKey;
    float FontsConfig::*sizeFactor;
    const char* lineSpacingKey;
    float FontsConfig::*lineSpacing;
};

// The same style in both scripts; a lookup goes from one side to the other.
struct FacePair {
    Face chinese;
    Face latin;
};

// The member's name is also its JSON key: ChineseGame gives the key "ChineseGame" and the pointer
// &FontsConfig::ChineseGame. Renaming a member therefore changes the key expected in the
// configuration file.
#define TOVIX_FONT_FACE(font, sizeFactor, lineSpacing)                                                       \
    Face {                                                                                                   \
#font, &FontsConfig::font, #sizeFactor, &FontsConfig::sizeFactor, #lineSpacing,                      \
            &FontsConfig::lineSpacing                                                                        \
    }

// In lookup order: the first pair whose name matches wins.
constexpr std::array<FacePair, 5> facePairs{{
    {TOVIX_FONT_FACE(ChineseGame, chineseSizeFactor, chineseLineSpacing),
     TOVIX_FONT_FACE(LatinGame, latinSizeFactor, latinLineSpacing)},
    {TOVIX_FONT_FACE(ChineseOnBoarding, chineseOnBoardingSizeFactor, chineseOnBoardingLineSpacing),
     TOVIX_FONT_FACE(LatinOnBoarding, latinOnBoardingSizeFactor, latinOnBoardingLineSpacing)},
    {TOVIX_FONT_FACE(ChineseOnBoardingMedium, chineseOnBoardingMediumSizeFactor,
                     chineseOnBoardingMediumLineSpacing),
     TOVIX_FONT_FACE(LatinOnBoardingMedium, latinOnBoardingMediumSizeFactor,
                     latinOnBoardingMediumLineSpacing)},
    {TOVIX_FONT_FACE(ChineseOnBoardingBold, chineseOnBoardingBoldSizeFactor,
                     chineseOnBoardingBoldLineSpacing),
     TOVIX_FONT_FACE(LatinOnBoardingBold, latinOnBoardingBoldSizeFactor, latinOnBoardingBoldLineSpacing)},
    {TOVIX_FONT_FACE(ChineseOnBoardingSemiBold, chineseOnBoardingSemiBoldSizeFactor,
                     chineseOnBoardingSemiBoldLineSpacing),
     TOVIX_FONT_FACE(LatinOnBoardingSemiBold, latinOnBoardingSemiBoldSizeFactor,
                     latinOnBoardingSemiBoldLineSpacing)},
}};

#undef TOVIX_FONT_FACE

// A font as the configuration file describes it.
struct FontAsset {
    std::string name;
    float glyphWidth = engine::Font::defaultGlyphWidth;
    float lineHeight = engine::Font::defaultLineHeight;
};
TOVIX_JSON_RECORD(FontAsset, name, glyphWidth, lineHeight)

bool IsPositive(double value) {
    // The range is tested on the double, before it is narrowed: 1e39 is finite as a double but
    // above the largest float, about 3.4e38, so it is refused, as are NaN, zero and negative
    // numbers.
    return std::isfinite(value) && value > 0 && value <= std::numeric_limits<float>::max();
}

FontsConfig::FontPtr ReadFont(const Json& document, const char* key) {
    auto it = document.find(key);
    // A font has no default, so a missing key fails just like a value that is not an object.
    if (it == document.end() || !it->is_object()) {
        throw JsonError(std::string(key) + ": expected a font object");
    }
    const auto asset = it->get<FontAsset>();
    // GetFontStyle matches fonts by name, so each one must have a name.
    if (asset.name.empty()) {
        throw JsonError(std::string(key) + ": a font needs a name");
    }
    if (!IsPositive(asset.glyphWidth) || !IsPositive(asset.lineHeight)) {
        throw JsonError(std::string(key) + ": font metrics must be positive");
    }
    return std::make_shared<const engine::Font>(asset.name, asset.glyphWidth, asset.lineHeight);
}

// A missing value keeps the field's default.
void ReadPositive(const Json& document, const char* key, float& field) {
    auto it = document.find(key);
    if (it == document.end()) {
        return;
    }
    // The default covers only an absent key; a key holding null, text or 0 throws.
    if (!it->is_number() || !IsPositive(it->get<double>())) {
        throw JsonError(std::string(key) + ": expected a positive number");
    }
    field = it->get<float>();
}

void ReadFace(const Json& document, const Face& face, FontsConfig& config) {
    config.*face.font = ReadFont(document, face.fontKey);
    ReadPositive(document, face.sizeFactorKey, config.*face.sizeFactor);
    ReadPositive(document, face.lineSpacingKey, config.*face.lineSpacing);
}

} // namespace

// Found by the JSON library for TryFromJson.
void from_json(const Json& document, FontsConfig& config) {
    // An error in a later face leaves the earlier ones already written to config.
    for (const FacePair& pair : facePairs) {
        ReadFace(document, pair.chinese, config);
        ReadFace(document, pair.latin, config);
    }
}

std::optional<GameFontStyle> FontsConfig::GetFontStyle(const engine::Font* currentFont,
                                                       ELanguage lang) const {
    // All ten fonts are checked before the lookup, even when currentFont is null, so an incomplete
    // configuration fails on the first call and not only when the affected pair is reached.
    for (const FacePair& pair : facePairs) {
        for (const Face* face : {&pair.chinese, &pair.latin}) {
            if (!(this->*face->font)) {
                throw std::logic_error(std::string("FontsConfig: ") + face->fontKey + " is not set");
            }
        }
    }
    if (currentFont == nullptr) {
        return std::nullopt;
    }
    // Every other language, NONE included, takes the Latin side.
    const bool chinese = lang == ELanguage::CHI;
    for (const FacePair& pair : facePairs) {
        const Face& from = chinese ? pair.latin : pair.chinese;
        const Face& to = chinese ? pair.chinese : pair.latin;
        // Names are compared, not pointers, so another font object with the same name matches.
        // Only the opposite script is searched: for CHI, the name of LatinGame gives ChineseGame
        // with chineseSizeFactor and chineseLineSpacing. A font already in the wanted script gives
        // nullopt, unless a font of the other script shares its name.
        if ((this->*from.font)->Name() == currentFont->Name()) {
            return GameFontStyle(this->*to.font, this->*to.sizeFactor, this->*to.lineSpacing);
        }
    }
    return std::nullopt;
}

tl::expected<FontsConfig, std::string> FontsConfig::FromJson(std::string_view text) {
    return engine::json::TryFromJson<FontsConfig>(text);
}

std::shared_ptr<FontsConfig> FontsConfig::Load(const engine::Resources& resources, std::string_view path) {
    const auto text = resources.LoadText(path);
    if (!text) {
        MobileDebugView::LogError("FontsConfig : cannot read " + text.error()); // names the path
        return nullptr;
    }
    auto config = FromJson(*text);
    if (!config) {
        // FromJson sees only the text, so the path is added to the message here.
        MobileDebugView::LogError("FontsConfig : cannot read " + std::string(path) + ": " + config.error());
        return nullptr;
    }
    return std::make_shared<FontsConfig>(std::move(*config));
}

} // namespace Havlora
