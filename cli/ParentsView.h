#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"

namespace TovixCli {

// What the parental zone shows at one moment, as its components hold it, with the controls the
// scripted parent presses.
struct ParentsView {
    struct Day {
        std::string letter;
        bool morning = false;
        bool evening = false;
        friend bool operator==(const Day&, const Day&) = default;
    };
    // One check-up row; a tooth view's step is the index of its colour, -1 for none.
    struct Row {
        std::string hour;
        std::string duration;
        std::string day;
        std::string quality;
        std::string icon;
        std::vector<int> zones;
        friend bool operator==(const Row&, const Row&) = default;
    };
    struct ProfileRow {
        std::string name;
        bool waiting = false;
        engine::ObjectHandle edit;
        engine::ObjectHandle remove;
        engine::ObjectHandle yes;
        friend bool operator==(const ProfileRow& a, const ProfileRow& b) {
            return a.name == b.name && a.waiting == b.waiting;
        }
    };

    bool gate = false;
    std::string question;
    std::vector<std::string> answers;
    bool birthGate = false;

    bool dashboard = false;
    std::vector<std::string> children; // the carousel's items in row order
    int centred = -1;
    bool moving = false;
    std::string userName;
    std::vector<Day> days;
    std::string title;
    std::string duration;
    std::string coverage;
    // The check-up's message when one shows; empty: its rows.
    std::string message;
    std::vector<Row> rows;

    bool parameters = false;
    bool profilesPage = false;
    bool popup = false;
    // Duration, language, spit pause, sound.
    std::array<std::string, 4> labels;
    std::vector<ProfileRow> profiles;

    friend bool operator==(const ParentsView&, const ParentsView&) = default;
};

// Reads the zone of the loaded scenes; none while it is not showing.
using ParentsSeam = std::function<std::optional<ParentsView>(engine::Engine&)>;

} // namespace TovixCli
