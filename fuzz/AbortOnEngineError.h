#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Subscription.h"

// The engine's error boundary would log what a reader throws and go on; under the fuzzer that is
// a finding, so it stops the run where it happened.
inline engine::Subscription AbortOnEngineError(engine::Engine& engine) {
    return engine.onReport.Connect([](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Error) {
            std::fprintf(stderr, "engine error: %s\n", text.c_str());
            std::abort();
        }
    });
}
