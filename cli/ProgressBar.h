#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace TovixCli {

// One line redrawn in place on a terminal: the time left as a bar, the zone asked for, the
// diamonds and the lesson's step while one shows (the game waits on it meanwhile). Off when the
// output is no terminal, so pipes and files get only the summary.
class ProgressBar {
public:
    struct State {
        float timeLeft = 0;
        float duration = 0;
        std::int32_t zone = -1; // -1: none asked for yet
        std::int32_t diamonds = 0;
        std::string step; // the lesson's step showing; empty: none
    };

    static constexpr int kWidth = 30;

    ProgressBar(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}
    // On when that file descriptor is a terminal.
    static bool IsTerminal(int fileDescriptor);

    static std::string Line(const State& state);

    // Redraws when the line changed.
    void Show(const State& state);
    // Leaves the line as it stands and goes to the next one.
    void Finish();

private:
    std::ostream& out_;
    bool enabled_;
    std::string shown_;
};

} // namespace TovixCli
