#pragma once

#include <vector>

#include "cli/AppScenarios.h"

namespace TovixCli {

// The scenario "secret": the family's child at home opens the testers' secret menu and presses its
// controls as the command line asks (--diamonds N, --worlds N, --timer S, --language N,
// --model N, --tutorials, --debug, then --fake-progress, which stops at its confirmation unless
// --yes), every label shown after each press and the frame-rate text after a second of frames.
class SecretScenario {
public:
    SecretScenario() = delete;

    // At most this many presses for one use of an action.
    static constexpr int kMostPresses = 100;

    // `newFamily`: the steps that make the family on a data folder without one, which take
    // `familyOptions`.
    static AppScenario Make(const char* newFamily, std::vector<AppScenarioOption> familyOptions);
};

} // namespace TovixCli
