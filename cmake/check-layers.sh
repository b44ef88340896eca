#!/usr/bin/env bash
# Fails when a source includes a layer above its own (see ARCHITECTURE.md), printing
# "file:line: <layer> includes <other layer>" for each such include.
# usage: cmake/check-layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
set -euo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

folders=()
for folder in engine platform core bridge game app cli bench fuzz tests; do
    [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -eq 0 ] && exit 0

# grep finds nothing in a file without includes; that is no failure.
{
    find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z |
        xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' || true
} | awk '
function layer_of(path, parts, n) {
    n = split(path, parts, "/")
    if (n < 2) {
        return ""
    }
    if (parts[1] == "tests") {
        return n >= 3 ? "tests/" parts[2] : ""
    }
    return parts[1] in below ? parts[1] : ""
}

# Folds "." and ".." away; a path that climbs out of the root keeps its leading "..".
function normalize(path, parts, out, n, i, depth, result) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") {
            continue
        }
        if (parts[i] == ".." && depth > 0 && out[depth] != "..") {
            depth--
        } else {
            out[++depth] = parts[i]
        }
    }
    result = ""
    for (i = 1; i <= depth; i++) {
        result = result (i > 1 ? "/" : "") out[i]
    }
    return result
}

function exists(path, line, status) {
    status = (getline line < path)
    if (status >= 0) {
        close(path)
    }
    return status >= 0
}

function allowed(from, to) {
    return from == to || index(" " below[from] " ", " " to " ") > 0
}

BEGIN {
    # What each layer may include besides itself.
    below["engine"] = ""
    below["platform"] = "engine"
    below["core"] = "platform engine"
    below["bridge"] = "core platform engine"
    below["game"] = "bridge core platform engine"
    below["app"] = "game bridge core platform engine"
    below["cli"] = "app " below["app"]
    # The desktop runner has its own fuzz targets (its script reader) and benchmarks.
    below["fuzz"] = "cli " below["cli"] " tests/support"
    below["bench"] = below["fuzz"]
    below["tests/support"] = "app " below["app"]
    below["tests/cli"] = "cli " below["cli"] " tests/support"
    split("engine platform core bridge game app", layers, " ")
    for (i = 1; i <= 6; i++) {
        tests = "tests/support"
        split(below[layers[i]], lower, " ")
        for (j in lower) {
            tests = tests " tests/" lower[j]
        }
        below["tests/" layers[i]] = layers[i] " " below[layers[i]] " " tests
    }
    failed = 0
}

{
    first = index($0, ":")
    file = substr($0, 1, first - 1)
    rest = substr($0, first + 1)
    second = index(rest, ":")
    number = substr(rest, 1, second - 1)
    text = substr(rest, second + 1)
    sub(/\/\/.*/, "", text)
    if (!match(text, /["<][^">]+[">]/)) {
        next
    }
    quoted = substr(text, RSTART, 1) == "\""
    name = substr(text, RSTART + 1, RLENGTH - 2)

    from = layer_of(file)
    if (from == "") {
        next
    }
    dir = file
    sub(/\/[^\/]*$/, "", dir)

    # The compiler looks next to the file first (quoted includes only), then in the include
    # folders: the root, and tests/ for test code.
    target = ""
    if (quoted && exists(dir "/" name)) {
        target = normalize(dir "/" name)
    } else if (exists(name)) {
        target = normalize(name)
    } else if (from ~ /^tests\// && exists("tests/" name)) {
        target = normalize("tests/" name)
    } else if (quoted) {
        target = normalize(name) # missing or generated: judged by its first folder
    }
    to = target == "" ? "" : layer_of(target)
    if (to != "" && !allowed(from, to)) {
        printf "%s:%s: %s includes %s\n", file, number, from, to
        failed = 1
    }
}

END {
    exit failed
}
'
