#pragma once

#ifndef TOVIX_TESTER_BUILD
#error                                                                                                       \
    "SecretMenuInstaller is built only into tester builds (TOVIX_TESTER_BUILD); check TovixApp::TesterBuild first"
#endif

#include "engine/Forward.h"

namespace TovixApp {

class FpsDrawer;

// The testers' tools: the random progress store, bound under its own class only (code asking
// for the progress store by its interface still gets the real one), and the frame-rate overlay.
class SecretMenuInstaller {
public:
    static constexpr const char* OverlayName = "FpsDrawer";

    void InstallBindings(engine::Container& container) const;
    // The frame-rate overlay on an object of its own kept across scene loads; a second call
    // returns the first overlay.
    FpsDrawer& InstallOverlay(engine::Engine& engine) const;
};

} // namespace TovixApp
