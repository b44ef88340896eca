#!/usr/bin/env bash
# Runs check-layers.sh on a small made-up tree and compares what it reports, so a checker that
# lets everything through cannot go unnoticed.
set -euo pipefail

check=$(cd "$(dirname "$0")" && pwd)/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# file, then its lines
put() {
    local file=$tree/$1
    shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" >"$file"
}

put engine/A.h '#pragma once' '#include <vector>' '#include "engine/B.h"' '#include "game/G.h"'
put engine/B.h '#pragma once' '// #include "app/Old.h"' '#include "app/Generated.h"'
put platform/P.cpp '#include "engine/A.h"' '  #  include "core/utils/U.h" // why not'
put core/utils/U.h '#include "../../bridge/D.h"' '#include "platform/Q.h"'
put bridge/D.h '#include "Local.h"' '#include <core/utils/U.h>'
put bridge/Local.h '#include "tests/support/S.h"'
put game/G.h '#include "bridge/D.h"' '#include "app/Screen.h"'
put app/Screen.h '#include "cli/Main.h"' '#include "game/G.h"'
put cli/Main.cpp '#include "app/Screen.h"'
put tests/support/S.h '#include "app/Screen.h"'
put tests/core/T.cpp '#include "support/S.h"' '#include "core/utils/U.h"' '#include "bridge/D.h"' \
    '#include "../game/H.h"'
put tests/game/H.h '#include "../core/TH.h"' '#include "game/G.h"' '#include "bridge/Missing.h"'
put tests/core/TH.h '#include "Nothing.h"'

expected='app/Screen.h:1: app includes cli
bridge/Local.h:1: bridge includes tests/support
core/utils/U.h:1: core includes bridge
engine/A.h:4: engine includes game
engine/B.h:3: engine includes app
game/G.h:2: game includes app
platform/P.cpp:2: platform includes core
tests/core/T.cpp:3: tests/core includes bridge
tests/core/T.cpp:4: tests/core includes tests/game'

status=0
actual=$(bash "$check" "$tree") || status=$?
if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
    echo "check-layers.sh exited $status and printed:"
    echo "$actual"
    echo "expected exit 1 and:"
    echo "$expected"
    exit 1
fi

# Without the upward includes the same tree passes silently.
for file in app/Screen.h bridge/Local.h core/utils/U.h engine/A.h engine/B.h game/G.h platform/P.cpp tests/core/T.cpp; do
    : >"$tree/$file"
done
actual=$(bash "$check" "$tree") || {
    echo "check-layers.sh failed on a clean tree:"
    echo "$actual"
    exit 1
}
[ -z "$actual" ] || {
    echo "check-layers.sh printed on a clean tree: $actual"
    exit 1
}
echo "check-layers.sh reports each upward include and passes a clean tree"
