#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer on a broken property, naming it.
inline void Require(bool ok, const char* what = "a property") {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
