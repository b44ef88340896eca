#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/AppSeams.h"
#include "cli/AppSession.h"
#include "cli/TovixCommand.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/session/GameDataManager.h"

namespace cli_test {

// What a run of `tovix` gave: its status and what it wrote.
struct Ran {
    int code = 0;
    std::string out;
    std::string err;
};

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// `tovix` with these arguments over the app as this build puts it together, or other seams.
inline Ran RunTovix(const std::vector<std::string>& arguments,
                    const TovixCli::AppSeams& seams = TovixCli::AppSeams::Wired()) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = TovixCli::TovixCommand::Run(arguments, out, err, false, seams);
    return {code, out.str(), err.str()};
}

// Makes the data folder `data`, in which the family's first child (id 1) plays short games.
inline void ShortGamesFolder(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    engine::SqliteSettingsStore(data / TovixCli::AppSession::kSettingsFile)
        .SetInt(std::string(Havlora::GameDataManager::brushingTimeKey) + "1", 20);
}

} // namespace cli_test
