#pragma once

#include <functional>
#include <memory>

#include "core/localization/ELanguage.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

class FontsConfig;
class LocalizationAudioTable;
class LocalizationTextTable;

// The start-up choice of language.
struct LocalizationConfig {
    bool AutoDetect = false;                    // the phone's language, when the text table has it
    ELanguage DefaultLanguage = ELanguage::ENG; // otherwise this one

    bool IsAutoDetect() const { return AutoDetect; }
    ELanguage LanguageByDefault() const { return DefaultLanguage; }
};

// Decides which language the whole app shows and announces every change, so that texts, sounds
// and fonts follow. One per run: the first copy is the instance and is kept across scene loads;
// a later copy destroys its own scene object. It holds the app's localization assets, which are
// shared configuration that lives as long as the app.
class LanguageManager : public engine::Component {
public:
    using ELanguage = Havlora::ELanguage;
    using LocalizationEvent = std::function<void()>;

    struct Setup {
        LocalizationConfig Config;
        // Needed whenever the application language is asked for: auto-detection or NONE.
        std::shared_ptr<LocalizationTextTable> TextTable;
        std::shared_ptr<LocalizationAudioTable> AudioTable;
        std::shared_ptr<FontsConfig> FontsTable;
    };

    explicit LanguageManager(Setup setup);
    ~LanguageManager() override;

    // The live manager; null before the first is created and once it is gone.
    static LanguageManager* Instance() { return instance_; }

    ELanguage CurrentLanguage() const { return currentLanguage_; }
    // A new value is stored (NONE is turned into the application language) and announced once;
    // the current value changes nothing.
    void SetCurrentLanguage(ELanguage value);

    const std::shared_ptr<LocalizationTextTable>& TextTable() const { return setup_.TextTable; }
    void SetTextTable(std::shared_ptr<LocalizationTextTable> table) { setup_.TextTable = std::move(table); }
    const std::shared_ptr<LocalizationAudioTable>& AudioTable() const { return setup_.AudioTable; }
    void SetAudioTable(std::shared_ptr<LocalizationAudioTable> table) {
        setup_.AudioTable = std::move(table);
    }
    const std::shared_ptr<FontsConfig>& FontTable() const { return setup_.FontsTable; }
    void SetFontTable(std::shared_ptr<FontsConfig> fonts) { setup_.FontsTable = std::move(fonts); }

    // Chinese texts need their own sizes.
    bool MightNeedCustomSize() const { return currentLanguage_ == ELanguage::CHI; }

    // Raised after each change of the current language.
    engine::Sink<> OnCurrentLanguageChange() { return engine::Sink<>(onCurrentLanguageChange_); }

    // The phone's language as the app names it; ENG for every language it does not show.
    ELanguage GetSystemLanguage() const;
    // The phone's language when the text table lists it, else ENG. Misuse without a text table.
    ELanguage GetApplicationLanguage() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline LanguageManager* instance_ = nullptr; // non-owning: the first live copy

    Setup setup_;
    ELanguage currentLanguage_ = ELanguage::NONE;
    engine::Event<> onCurrentLanguageChange_;
};

} // namespace Havlora
