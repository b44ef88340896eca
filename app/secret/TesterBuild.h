#pragma once

namespace TovixApp {

// Whether this build holds the testers' tools: the secret menu, its random progress store and the
// frame-rate overlay (the TOVIX_TESTER_BUILD build option). Their headers refuse to compile in
// any other build, so a caller checks this first and tells the user with the message below.
#ifdef TOVIX_TESTER_BUILD
inline constexpr bool TesterBuild = true;
#else
inline constexpr bool TesterBuild = false;
#endif

inline constexpr const char* NoTesterToolsMessage =
    "this build has no secret menu: the testers' tools are built only into tester builds "
    "(-DTOVIX_TESTER_BUILD=ON, as the development presets set it)";

} // namespace TovixApp
