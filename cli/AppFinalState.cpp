/*
 * Gathers the end state of a run into one JSON object and prints that object as indented text.
 * Collect reads the live session and the timeline and copies what it finds into JSON values,
 * masking secret settings on the way in; Print works from the JSON alone and never touches the
 * session. The two are tied by key names, so a key renamed in Collect must change in Print too.
 * Null stands for something absent, and Print tests for it before it reads inside a panel, a
 * carousel or the current profile.
 */
#include "cli/AppFinalState.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "cli/AppControls.h"
#include "cli/AppSession.h"
#include "cli/AppTimeline.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "game/stores/GameDataUtils.h"
#include "platform/phone/SimulatedBackendWrapper.h"

namespace TovixCli {

namespace fs = std::filesystem;

namespace {

// The two encryption settings are matched by their exact keys. A new secret setting has to be
// added here, or SettingsJson puts its value in clear into the record and Print shows it.
bool IsSecretSetting(const std::string& key) {
    return key == Havlora::GameDataUtils::encryptionKeyKey ||
           key == Havlora::GameDataUtils::encryptionSaltKey;
}

nlohmann::json ProfileJson(const Havlora::Profile& profile) {
    return {
        {"id", profile.ID()}, {"name", profile.Name()}, {"age", profile.Age()}, {"local", profile.IsLocal()}};
}

nlohmann::json ConnectorJson(const HavloraBackendConnector& connector) {
    // Null and an empty array differ: null means the connector gave no list at all, while [] means
    // it gave one without a usable entry. Null pointers in the list are skipped, so the array can
    // be shorter than the list.
    nlohmann::json profiles = nullptr;
    if (const auto list = connector.Profiles()) {
        profiles = nlohmann::json::array();
        for (const auto& profile : *list) {
            if (profile != nullptr) {
                profiles.push_back(ProfileJson(*profile));
            }
        }
    }
    const auto current = connector.CurrentProfile();
    return {{"profile", current != nullptr ? ProfileJson(*current) : nlohmann::json(nullptr)},
            {"profiles", profiles}};
}

nlohmann::json SettingsJson(const engine::SettingsStore& settings) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& setting : settings.Values()) {
        const std::string& key = setting.first;
        if (IsSecretSetting(key)) {
            values[key] = "***";
        } else {
            // The visitor assigns whichever type the setting holds, so a number stays a JSON
            // number and a string a JSON string. Print dumps the value as it is, which is why
            // strings appear there in quotes.
            std::visit([&values, &key](const auto& v) { values[key] = v; }, setting.second);
        }
    }
    return values;
}

nlohmann::json FilesJson(const fs::path& folder) {
    nlohmann::json files = nlohmann::json::object();
    std::error_code error;
    std::set<std::string> names;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the result is an empty object that Print shows as "none".
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && AppSession::IsGameDataFile(entry.path().filename().string())) {
            names.insert(entry.path().filename().string());
        }
    }
    for (const std::string& name : names) {
        files[name] = fs::file_size(folder / name, error);
    }
    return files;
}

// Serves two shapes of profile: the connector's, which carries "local", and the children of an
// account as Collect builds them, which lack it and so fall back to false.
std::string ProfileText(const nlohmann::json& profile) {
    return fmt::format("{} \"{}\" age {}{}", profile["id"].dump(), profile["name"].get<std::string>(),
                       profile["age"].dump(), profile.value("local", false) ? " (on the phone only)" : "");
}

// Strings are unwrapped because dump() would put them in JSON quotes: the string Home prints as
// Home, and a number or null prints as its JSON text.
std::string ValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

nlohmann::json AppFinalState::Collect(AppSession& session, const AppTimeline& timeline) {
    engine::Engine& engine = session.Engine();
    const engine::SceneObject* screen = timeline.CurrentScreen();
    nlohmann::json texts = nlohmann::json::object();
    for (const auto& [path, text] : AppControls(engine, screen).Texts()) {
        std::string key = path;
        // Controls can share a path, and a plain assignment would overwrite the earlier text.
        // Three controls at the path A are stored as "A", "A #2" and "A #3": copy rises until the
        // key is free.
        for (int copy = 2; texts.contains(key); ++copy) {
            key = fmt::format("{} #{}", path, copy);
        }
        texts[key] = text;
    }

    platform::SimulatedBackendStore& store = session.Backend().Store();
    const auto signedIn = store.Session();
    nlohmann::json accounts = nlohmann::json::array();
    nlohmann::json appData = nlohmann::json::object();
    for (const platform::SimulatedAccountRecord& account : store.Accounts()) {
        nlohmann::json profiles = nlohmann::json::array();
        for (const platform::SimulatedProfileRecord& profile : store.Profiles(account.id)) {
            profiles.push_back({{"id", profile.id},
                                {"name", profile.firstName},
                                {"age", profile.age},
                                {"picture", profile.pictureUrl},
                                {"brushings", store.Brushings(profile.id).size()}});
            // App data that does not parse as JSON is kept as the raw string instead of being
            // dropped. The profile's id becomes text because the keys of a JSON object are
            // strings.
            if (const auto data = store.AppData(profile.id)) {
                appData[std::to_string(profile.id)] =
                    engine::json::Parse(*data).value_or(nlohmann::json(*data));
            }
        }
        // An account without a current profile gets null here. Print compares this value with each
        // child's id, and null equals no id, so no child is then marked as current.
        accounts.push_back(
            {{"id", account.id},
             {"email", account.email},
             {"phone", account.phone},
             {"signedIn", signedIn == account.id},
             {"parentalConsent", account.parentalConsent},
             {"password", account.hasPassword},
             {"currentProfile",
              account.currentProfile ? nlohmann::json(*account.currentProfile) : nlohmann::json(nullptr)},
             {"profiles", std::move(profiles)}});
    }

    // Several scenes can be loaded at once; the first in the list is the one reported, and an
    // empty list gives null.
    const auto& loaded = engine.Scenes().Loaded();
    return {
        {"scene", loaded.empty() ? nlohmann::json(nullptr) : nlohmann::json(loaded.front()->Name())},
        {"screen", screen != nullptr ? nlohmann::json(timeline.NameOf(*screen)) : nlohmann::json(nullptr)},
        {"panel", AppTimeline::PanelJson(timeline.CurrentPanel())},
        {"carousel", AppTimeline::CarouselJson(timeline.CurrentCarousel())},
        {"texts", std::move(texts)},
        {"connector", ConnectorJson(session.Connector())},
        {"accounts", std::move(accounts)},
        {"appData", std::move(appData)},
        {"settings", SettingsJson(engine.Settings())},
        {"files", FilesJson(session.DataFolder())}};
}

// Expects an object shaped as Collect returns it, with null where something is absent. On a const
// JSON value operator[] does not add a missing key, so a key left out altogether is undefined
// behaviour, not an empty line.
void AppFinalState::Print(std::ostream& out, const nlohmann::json& final) {
    out << "at the end:\n";
    out << fmt::format("  scene {}, screen {}\n", ValueText(final["scene"]),
                       final["screen"].is_null() ? "none" : ValueText(final["screen"]));
    if (const nlohmann::json& panel = final["panel"]; !panel.is_null()) {
        out << fmt::format("  panel {}, screen {}\n", ValueText(panel["name"]),
                           panel["screen"].is_null() ? "none" : ValueText(panel["screen"]));
    }
    if (const nlohmann::json& carousel = final["carousel"]; !carousel.is_null()) {
        std::vector<std::string> items;
        for (const nlohmann::json& item : carousel["items"]) {
            items.push_back(fmt::format("{} x {} scale {}", ValueText(item["name"]), item["x"].dump(),
                                        item["scale"].dump()));
        }
        out << fmt::format("  carousel [{}], centred {}\n", fmt::join(items, " | "),
                           carousel["centredName"].is_null() ? "none" : ValueText(carousel["centredName"]));
    }
    for (const auto& [path, text] : final["texts"].items()) {
        out << fmt::format("    text {} \"{}\"\n", path, text.get<std::string>());
    }
    const nlohmann::json& profile = final["connector"]["profile"];
    out << "  current profile: " << (profile.is_null() ? "none" : ProfileText(profile)) << '\n';
    out << "  accounts:" << (final["accounts"].empty() ? " none" : "") << '\n';
    for (const nlohmann::json& account : final["accounts"]) {
        // The email names the account, or the phone when the email is empty. Both must be strings,
        // since get<std::string>() throws on any other type, null included.
        const std::string name = !account["email"].get<std::string>().empty()
                                     ? account["email"].get<std::string>()
                                     : account["phone"].get<std::string>();
        out << fmt::format("    {} {}{}, parental consent {}\n", account["id"].dump(), name,
                           account["signedIn"].get<bool>() ? ", signed in" : "",
                           account["parentalConsent"].get<bool>() ? "given" : "not given");
        for (const nlohmann::json& child : account["profiles"]) {
            const bool current = account["currentProfile"] == child["id"];
            out << fmt::format("      profile {}, {} brushings{}\n", ProfileText(child),
                               child["brushings"].dump(), current ? " (current)" : "");
        }
    }
    out << "  app data:" << (final["appData"].empty() ? " none" : "") << '\n';
    // The keys of a JSON object come out sorted as text, so profile 10 is listed before profile 9.
    for (const auto& [id, data] : final["appData"].items()) {
        out << fmt::format("    profile {}: {}\n", id, data.dump());
    }
    out << "  settings:" << (final["settings"].empty() ? " none" : "") << '\n';
    for (const auto& [key, value] : final["settings"].items()) {
        out << fmt::format("    {} = {}\n", key, value.dump());
    }
    out << "  game-data files:" << (final["files"].empty() ? " none" : "") << '\n';
    for (const auto& [name, size] : final["files"].items()) {
        out << fmt::format("    {}  {} bytes\n", name, size.dump());
    }
}

} // namespace TovixCli
