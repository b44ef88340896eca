/*
 * Picks the language at start-up, stores it and raises an event on a change. Awake claims the
 * single instance slot, then sends the detected or configured language through SetCurrentLanguage,
 * the same path later changes take. Detection maps the system language through a small lookup and
 * keeps the result only if the text table lists it.
 */
#include "core/localization/LanguageManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"

namespace Havlora {

namespace {

using engine::SystemLanguage;

// Every system language not listed here shows as ENG.
constexpr std::array<std::pair<SystemLanguage, ELanguage>, 8> systemLanguages{{
    {SystemLanguage::Chinese, ELanguage::CHI},
    {SystemLanguage::ChineseSimplified, ELanguage::CHI},
    {SystemLanguage::Dutch, ELanguage::NDL},
    {SystemLanguage::French, ELanguage::FRA},
    {SystemLanguage::German, ELanguage::GER},
    {SystemLanguage::Italian, ELanguage::ITA},
    {SystemLanguage::Spanish, ELanguage::SPA},
    {SystemLanguage::Swedish, ELanguage::SWE},
}};

} // namespace

LanguageManager::LanguageManager(Setup setup) : setup_(std::move(setup)) {
    if (setup_.Config.AutoDetect && !setup_.TextTable) {
        throw std::invalid_argument("LanguageManager: auto-detection needs a text table");
    }
}

LanguageManager::~LanguageManager() {
    // Never leave a dangling instance, even when the component goes without OnDestroy.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void LanguageManager::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        GetEngine().Destroy(Object());
        return;
    }
    // Set before the language is chosen, so a handler of the change event already finds this
    // manager through Instance().
    instance_ = this;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    SetCurrentLanguage(setup_.Config.IsAutoDetect() ? GetApplicationLanguage()
                                                    : setup_.Config.LanguageByDefault());
}

void LanguageManager::OnDestroy() {
    // A later copy is destroyed too, and its OnDestroy must leave the first copy's pointer in
    // place.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void LanguageManager::SetCurrentLanguage(ELanguage value) {
    if (value == currentLanguage_) {
        return;
    }
    // Stored before the event is raised, so handlers that read CurrentLanguage() get the new
    // value.
    currentLanguage_ = value == ELanguage::NONE ? GetApplicationLanguage() : value;
    onCurrentLanguageChange_.Raise();
}

ELanguage LanguageManager::GetSystemLanguage() const {
    const SystemLanguage system = GetEngine().GetSystemLanguage();
    auto it = std::find_if(systemLanguages.begin(), systemLanguages.end(),
                           [&](const auto& entry) { return entry.first == system; });
    return it == systemLanguages.end() ? ELanguage::ENG : it->second;
}

ELanguage LanguageManager::GetApplicationLanguage() const {
    if (!setup_.TextTable) {
        throw std::logic_error("LanguageManager: no text table to choose the application language from");
    }
    const ELanguage system = GetSystemLanguage();
    const auto& languages = setup_.TextTable->GetLanguages();
    // With a table of ENG and FRA, a French phone gives FRA, while a Dutch one maps to NDL, is not
    // found and gives ENG.
    return std::find(languages.begin(), languages.end(), system) != languages.end() ? system : ELanguage::ENG;
}

} // namespace Havlora
