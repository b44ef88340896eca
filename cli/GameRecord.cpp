#include "cli/GameRecord.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace TovixCli {

namespace {

// Times to the millisecond: a record reads the same on every machine.
double Rounded(double seconds) {
    return static_cast<double>(static_cast<std::int64_t>(seconds * 1000 + (seconds < 0 ? -0.5 : 0.5))) / 1000;
}

} // namespace

void GameRecord::Objective(double time, float timeLeft, int objective, std::int32_t zone, std::int32_t hint) {
    objectives_.push_back({{"time", Rounded(time)},
                           {"timeLeft", Rounded(timeLeft)},
                           {"objective", objective},
                           {"zone", zone},
                           {"hint", hint}});
}

void GameRecord::EnemyEvent(double time, const char* event, int id, std::int32_t type, std::int32_t life) {
    monsters_.push_back(
        {{"time", Rounded(time)}, {"event", event}, {"id", id}, {"type", type}, {"life", life}});
}

void GameRecord::ObserveEnemies(double time, const std::vector<EnemySighting>& sightings) {
    std::set<int> seen;
    for (const EnemySighting& sighting : sightings) {
        seen.insert(sighting.id);
        auto it = enemies_.find(sighting.id);
        if (it == enemies_.end()) {
            // An enemy gets its life when it starts: until then it is not placed yet.
            if (sighting.life <= 0 && !sighting.dead) {
                seen.erase(sighting.id);
                continue;
            }
            it = enemies_.emplace(sighting.id, Watched{sighting.type, sighting.life, false}).first;
            EnemyEvent(time, "placed", sighting.id, sighting.type, sighting.life);
            ++placed_;
        }
        Watched& watched = it->second;
        if (sighting.life < watched.life && !watched.dead) {
            EnemyEvent(time, "hit", sighting.id, sighting.type, sighting.life);
        }
        watched.life = sighting.life;
        if (sighting.dead && !watched.dead) {
            watched.dead = true;
            EnemyEvent(time, "killed", sighting.id, sighting.type, sighting.life);
            ++kills_;
        }
    }
    for (auto it = enemies_.begin(); it != enemies_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        if (!it->second.dead) {
            EnemyEvent(time, "left", it->first, it->second.type, it->second.life);
        }
        it = enemies_.erase(it);
    }
}

void GameRecord::Coins(double time, std::int32_t total) {
    if (total == coinTotal_) {
        return;
    }
    coins_.push_back({{"time", Rounded(time)}, {"added", total - coinTotal_}, {"total", total}});
    coinTotal_ = total;
}

void GameRecord::Combo(double time, std::int32_t index) {
    combo_.push_back({{"time", Rounded(time)}, {"event", "combo"}, {"index", index}});
}

void GameRecord::ComboReset(double time) {
    combo_.push_back({{"time", Rounded(time)}, {"event", "reset"}, {"index", 0}});
}

void GameRecord::BossSpawn(double time) {
    bosses_.push_back({{"time", Rounded(time)}});
}

void GameRecord::Paused(double time, bool paused, const std::string& reason) {
    pauses_.push_back({{"time", Rounded(time)}, {"paused", paused}, {"reason", reason}});
}

void GameRecord::TutorialStep(double time, const std::string& step) {
    if (step.empty()) {
        if (!tutorialSteps_.empty()) {
            tutorial_.push_back({{"time", Rounded(time)}, {"step", tutorialSteps_.back()}, {"event", "end"}});
        }
        return;
    }
    tutorialSteps_.push_back(step);
    tutorial_.push_back({{"time", Rounded(time)}, {"step", step}, {"event", "begin"}});
}

nlohmann::json GameRecord::ToJson() const {
    nlohmann::json debrief = nullptr;
    if (debrief_) {
        nlohmann::json zones = nlohmann::json::object();
        for (const auto& [key, seconds] : debrief_->secondsPerZone) {
            zones[key] = Rounded(seconds);
        }
        debrief = {
            {"score", debrief_->score},
            {"tier", debrief_->tier},
            {"tierText", debrief_->tierText},
            {"mask", debrief_->mask.empty() ? nlohmann::json(nullptr) : nlohmann::json(debrief_->mask)},
            {"diamonds", debrief_->diamonds},
            {"finishedGames", debrief_->finishedGames},
            {"secondsPerZone", zones}};
    }
    return {{"options", options_},  {"objectives", objectives_}, {"monsters", monsters_},
            {"bosses", bosses_},    {"coins", coins_},           {"combo", combo_},
            {"pauses", pauses_},    {"tutorial", tutorial_},     {"debrief", debrief},
            {"brushing", brushing_}};
}

void GameRecord::Write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << '\n';
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the game record to " + path.string());
    }
}

} // namespace TovixCli
