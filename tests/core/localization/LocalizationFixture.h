/*
 * Supplies the shared set-up for localization tests: an engine with a console log, small text and
 * sound tables, and a set of recognisable fonts. The constructor fills the tables, but no manager
 * exists until a test calls StartManager, which hands it the same shared tables and fonts that the
 * fixture holds. A test can therefore edit them afterwards through the fixture. SetLanguage then
 * acts on whichever manager is the current instance.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/FontsConfig.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Font.h"
#include "support/ConsoleLog.h"

namespace test_support {

// Ten fonts named as their fields, Chinese factors 0.85 and the others 1.
inline std::shared_ptr<Havlora::FontsConfig> NamedFonts() {
    auto fonts = std::make_shared<Havlora::FontsConfig>();
    auto font = [](const char* name) { return std::make_shared<const engine::Font>(name); };
    fonts->ChineseGame = font("ChineseGame");
    fonts->chineseSizeFactor = 0.85f;
    fonts->chineseLineSpacing = 1.2f;
    fonts->ChineseOnBoarding = font("ChineseOnBoarding");
    fonts->ChineseOnBoardingMedium = font("ChineseOnBoardingMedium");
    fonts->ChineseOnBoardingBold = font("ChineseOnBoardingBold");
    // Differs from the game face's 0.85, so using the wrong factor shows in the result: a size of
    // 40 gives 28 here and 34 there.
    fonts->chineseOnBoardingBoldSizeFactor = 0.7f;
    fonts->chineseOnBoardingBoldLineSpacing = 1.3f;
    fonts->ChineseOnBoardingSemiBold = font("ChineseOnBoardingSemiBold");
    fonts->LatinGame = font("LatinGame");
    fonts->latinSizeFactor = 1.5f;
    fonts->LatinOnBoarding = font("LatinOnBoarding");
    fonts->LatinOnBoardingBold = font("LatinOnBoardingBold");
    fonts->LatinOnBoardingSemiBold = font("LatinOnBoardingSemiBold");
    fonts->LatinOnBoardingMedium = font("LatinOnBoardingMedium");
    return fonts;
}

// A language manager over small tables, in an engine whose console a test reads. Texts: "hello"
// in FRA, ENG and CHI; sounds: "voice" in FRA and ENG.
struct LocalizationFixture : ::testing::Test {
    engine::Engine engine;
    // Must follow engine, which it is built from. Members are destroyed in reverse order, so the
    // log also goes before the engine.
    ConsoleLog log{engine};
    std::shared_ptr<Havlora::LocalizationTextTable> texts =
        std::make_shared<Havlora::LocalizationTextTable>();
    std::shared_ptr<Havlora::LocalizationAudioTable> sounds =
        std::make_shared<Havlora::LocalizationAudioTable>();
    std::shared_ptr<Havlora::FontsConfig> fonts = NamedFonts();
    std::shared_ptr<const engine::AudioClip> voiceFr = std::make_shared<engine::AudioClip>("voice-fr", 2);
    std::shared_ptr<const engine::AudioClip> voiceEn = std::make_shared<engine::AudioClip>("voice-en", 2);

    LocalizationFixture() {
        // Languages are added before any identifier, and their order fixes the columns: FRA is 0,
        // ENG 1 and CHI 2. The translations passed to AddText must follow it.
        for (auto language : {Havlora::ELanguage::FRA, Havlora::ELanguage::ENG, Havlora::ELanguage::CHI}) {
            texts->AddNewLanguage(language);
        }
        AddText("hello", {"Bonjour", "Hello", "Ni hao"});
        sounds->AddNewLanguage(Havlora::ELanguage::FRA);
        sounds->AddNewLanguage(Havlora::ELanguage::ENG);
        sounds->AddNewIdentifer("voice", -1);
        // The translations form one flat list, row after row. "voice" is the first identifier, so
        // its FRA and ENG clips take slots 0 and 1.
        sounds->GetTrads()[0] = voiceFr;
        sounds->GetTrads()[1] = voiceEn;
    }

    // One translation per table language, in table order.
    void AddText(const std::string& id, const std::vector<std::string>& translations) {
        texts->AddNewIdentifer(id, -1);
        // Relies on -1 placing the identifier last and on the table having exactly three
        // languages. "hello" starts at slot 0 and a second identifier at slot 3. The id must be
        // new, because the slot is worked out from the number of identifiers, not by looking the
        // id up.
        const int first = (static_cast<int>(texts->GetIndetifiers().size()) - 1) * 3;
        for (int j = 0; j < 3; ++j) {
            // at() throws std::out_of_range when fewer than three translations are given, and
            // extra ones are ignored.
            texts->GetTrads()[first + j] = translations.at(static_cast<std::size_t>(j));
        }
    }

    Havlora::LanguageManager& StartManager(Havlora::ELanguage language) {
        Havlora::LocalizationConfig config;
        config.DefaultLanguage = language;
        return engine.CreateObject("Localization")
            .AddComponent<Havlora::LanguageManager>(
                Havlora::LanguageManager::Setup{config, texts, sounds, fonts});
    }
    // StartManager must have run first, because Instance is null while there is no manager.
    static void SetLanguage(Havlora::ELanguage language) {
        Havlora::LanguageManager::Instance()->SetCurrentLanguage(language);
    }
};

} // namespace test_support
