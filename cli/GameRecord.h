#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace TovixCli {

// Seconds brushed in one zone of the brushing record.
struct ZoneSeconds {
    std::string key;
    std::string name; // in the debrief's language
    double seconds = 0;
};

// What the debrief of one game showed.
struct Debrief {
    std::int32_t score = 0; // percent
    std::int32_t tier = 0;
    std::string tierText; // in the debrief's language
    std::string language; // its row name
    std::string mask;     // the won mask's id; empty: none
    std::int32_t diamonds = 0;
    std::int32_t finishedGames = 0; // the profile's, this one included
    std::vector<ZoneSeconds> zones; // in the record's order
    // The profile's save once the game ended: its diamonds and the shop items it owns.
    std::optional<std::int32_t> savedDiamonds;
    std::vector<std::string> shopItems;
};

// One enemy as one of its events left it: its number is given by the watcher and never reused.
struct EnemySighting {
    int id = 0;
    std::int32_t type = 0;
    std::int32_t life = 0;
    bool dead = false;
};

// The record of one game, built while it runs: objectives, enemies, coins, combo, pauses, and at
// the end the debrief and the brushing record. Times are seconds of the run's frame clock;
// "timeLeft" is the game's own countdown.
class GameRecord {
public:
    void SetOptions(nlohmann::json options) { options_ = std::move(options); }

    void Objective(double time, float timeLeft, int objective, std::int32_t zone, std::int32_t hint);
    // One enemy after one of its events. A new number with life is placed, a lost life point a
    // hit, death a kill.
    void EnemySeen(double time, const EnemySighting& sighting);
    // The enemy is leaving or gone: a living one has left. Its number is forgotten.
    void EnemyGone(double time, int id);
    // The game's coin count; only changes are kept.
    void Coins(double time, std::int32_t total);
    void Combo(double time, std::int32_t index);
    void ComboReset(double time);
    void BossSpawn(double time);
    // `reason`: "pause" for the game's own pause, "alert" for one while an alert shows.
    void Paused(double time, bool paused, const std::string& reason);
    // A first game's guided step beginning, which ends the one showing; an empty step: the one
    // showing ended.
    void TutorialStep(double time, const std::string& step);
    // The spit alert shown at half time ("shown") or pressed away by the child ("pressed").
    void SpitAlert(double time, float timeLeft, const std::string& event);
    // An end panel as it shows; the panels in the order they showed.
    void EndPanel(double time, const std::string& panel);
    // What the debrief's hooks wrote into the settings and sent to the analytics front; called
    // once for each time they recorded.
    void DebriefHooks(double time, const std::vector<std::pair<std::string, std::string>>& keys,
                      const nlohmann::json& events);
    void SetDebrief(const Debrief& debrief) { debrief_ = debrief; }
    // As the backend got it, or as the game kept it when nothing was sent.
    void SetBrushing(nlohmann::json brushing) { brushing_ = std::move(brushing); }

    const std::optional<Debrief>& GetDebrief() const { return debrief_; }
    std::int32_t CoinTotal() const { return coinTotal_; }
    int Kills() const { return kills_; }
    int Placed() const { return placed_; }
    // The guided steps the game showed, in order.
    const std::vector<std::string>& TutorialSteps() const { return tutorialSteps_; }
    const nlohmann::json& SpitPause() const { return spit_; }
    const std::vector<std::string>& EndPanels() const { return endPanels_; }
    const nlohmann::json& DebriefHookRecords() const { return hooks_; }

    nlohmann::json ToJson() const;
    // Raises std::runtime_error naming the file when it cannot be written.
    void Write(const std::filesystem::path& path) const;

private:
    struct Watched {
        std::int32_t type = 0;
        std::int32_t life = 0;
        bool dead = false;
    };

    void EnemyEvent(double time, const char* event, int id, std::int32_t type, std::int32_t life);

    nlohmann::json options_ = nlohmann::json::object();
    nlohmann::json objectives_ = nlohmann::json::array();
    nlohmann::json monsters_ = nlohmann::json::array();
    nlohmann::json coins_ = nlohmann::json::array();
    nlohmann::json combo_ = nlohmann::json::array();
    nlohmann::json pauses_ = nlohmann::json::array();
    nlohmann::json tutorial_ = nlohmann::json::array();
    std::vector<std::string> tutorialSteps_;
    bool stepShowing_ = false;
    nlohmann::json bosses_ = nlohmann::json::array();
    nlohmann::json spit_ = nlohmann::json::array();
    nlohmann::json panels_ = nlohmann::json::array();
    std::vector<std::string> endPanels_;
    nlohmann::json hooks_ = nlohmann::json::array();
    nlohmann::json brushing_;
    std::optional<Debrief> debrief_;
    std::map<int, Watched> enemies_; // seen and not gone yet
    std::int32_t coinTotal_ = 0;
    int kills_ = 0;
    int placed_ = 0;
};

} // namespace TovixCli
