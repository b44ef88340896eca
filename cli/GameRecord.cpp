/*
 * Collects what happens during one game into JSON arrays and writes them out as a single object.
 * Events are appended as they are reported, so array order is call order, and times are rounded on
 * the way in. Enemy sightings go through a table of enemies seen and not yet gone, which turns
 * successive states into events and counters. ToJson gathers the arrays with the options, debrief
 * and brushing data, and Write saves that result.
 */
#include "cli/GameRecord.h"

#include <fstream>
#include <stdexcept>

namespace TovixCli {

namespace {

// Times to the millisecond: a record reads the same on every machine.
double Rounded(double seconds) {
    // The cast to an integer cuts toward zero, so the half added must carry the sign of the value.
    // 1.2346 becomes 1234.6, then 1235.1, 1235 and 1.235; -0.0016 becomes -1.6, then -2.1, -2 and
    // -0.002.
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

void GameRecord::EnemySeen(double time, const EnemySighting& sighting) {
    auto it = enemies_.find(sighting.id);
    if (it == enemies_.end()) {
        // An enemy gets its life when it starts: until then it is not placed yet.
        if (sighting.life <= 0 && !sighting.dead) {
            return;
        }
        // Starting with the sighted life means that a placement does not also count as a hit. The
        // dead flag starts false even for an enemy first seen dead, so the test below still
        // records its kill.
        it = enemies_.emplace(sighting.id, Watched{sighting.type, sighting.life, false}).first;
        EnemyEvent(time, "placed", sighting.id, sighting.type, sighting.life);
        ++placed_;
    }
    Watched& watched = it->second;
    // One event is written however many points were lost: a drop from 5 to 2 is a single "hit"
    // with life 2. A rise in life is stored without an event, and a fatal drop gives "hit" and
    // then "killed".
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

void GameRecord::EnemyGone(double time, int id) {
    const auto it = enemies_.find(id);
    if (it == enemies_.end()) {
        return;
    }
    if (!it->second.dead) {
        EnemyEvent(time, "left", id, it->second.type, it->second.life);
    }
    // After the erase the same id would start over as a new enemy, with another "placed" event and
    // another count in placed_. kills_ and placed_ keep their totals.
    enemies_.erase(it);
}

void GameRecord::Coins(double time, std::int32_t total) {
    // The total starts at 0, so a first report of 0 leaves no entry. Going from 10 to 7 is
    // recorded as -3 added.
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

void GameRecord::SpitAlert(double time, float timeLeft, const std::string& event) {
    spit_.push_back({{"time", Rounded(time)}, {"timeLeft", Rounded(timeLeft)}, {"event", event}});
}

void GameRecord::EndPanel(double time, const std::string& panel) {
    panels_.push_back({{"time", Rounded(time)}, {"panel", panel}});
    endPanels_.push_back(panel);
}

void GameRecord::DebriefHooks(double time, const std::vector<std::pair<std::string, std::string>>& keys,
                              const nlohmann::json& events) {
    // Starting from an object keeps an empty key list as {} rather than null. If a key comes
    // twice, its later value stays.
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [key, value] : keys) {
        written[key] = value;
    }
    hooks_.push_back({{"time", Rounded(time)}, {"keys", written}, {"events", events}});
}

void GameRecord::TutorialStep(double time, const std::string& step) {
    // The end must be written before the new name is pushed, because back() still names the step
    // that was showing. Going from "a" to "b" gives "end" of a and "begin" of b at one time.
    if (stepShowing_) {
        tutorial_.push_back({{"time", Rounded(time)}, {"step", tutorialSteps_.back()}, {"event", "end"}});
        stepShowing_ = false;
    }
    if (step.empty()) {
        return;
    }
    tutorialSteps_.push_back(step);
    tutorial_.push_back({{"time", Rounded(time)}, {"step", step}, {"event", "begin"}});
    stepShowing_ = true;
}

nlohmann::json GameRecord::ToJson() const {
    // Stays null in the output until SetDebrief has been called.
    nlohmann::json debrief = nullptr;
    if (debrief_) {
        nlohmann::json zones = nlohmann::json::object();
        for (const ZoneSeconds& zone : debrief_->zones) {
            zones[zone.key] = Rounded(zone.seconds);
        }
        debrief = {
            {"score", debrief_->score},
            {"tier", debrief_->tier},
            {"tierText", debrief_->tierText},
            {"language", debrief_->language},
            {"mask", debrief_->mask.empty() ? nlohmann::json(nullptr) : nlohmann::json(debrief_->mask)},
            {"diamonds", debrief_->diamonds},
            {"savedDiamonds",
             debrief_->savedDiamonds ? nlohmann::json(*debrief_->savedDiamonds) : nlohmann::json(nullptr)},
            {"shopItems", debrief_->shopItems},
            {"finishedGames", debrief_->finishedGames},
            {"secondsPerZone", zones}};
    }
    return {{"options", options_},   {"objectives", objectives_}, {"monsters", monsters_},
            {"bosses", bosses_},     {"coins", coins_},           {"combo", combo_},
            {"pauses", pauses_},     {"tutorial", tutorial_},     {"debrief", debrief},
            {"brushing", brushing_}, {"spitPause", spit_},        {"endPanels", panels_},
            {"debriefHooks", hooks_}};
}

void GameRecord::Write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << '\n';
    // Closing flushes the buffered text, so a failure at that point shows in the stream state
    // tested next. Left to the destructor, it would go unnoticed.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the game record to " + path.string());
    }
}

} // namespace TovixCli
