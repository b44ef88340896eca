#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds over its corpus and seeds; on a failure prints the
# end of its log, which names the crashing input.
set -uo pipefail
target=$1 seconds=$2 out=$3
name=$(basename "$target")
corpus=$out/corpus/$name
log=$out/$name.log
mkdir -p "$corpus"
dirs=("$corpus")
seeds=fuzz/seeds/${name#fuzz_}
[ -d "$seeds" ] && dirs+=("$seeds")
options=()
# A target's flags file: libFuzzer flags, a line each, "#" comments.
if [ -f "$seeds.options" ]; then
    while read -r line; do
        [[ -z $line || $line == \#* ]] || options+=("$line")
    done <"$seeds.options"
fi
if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" "${options[@]}" "${dirs[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name found a failure; the crashing input is named in the log above"
    exit 1
fi
units=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
echo "$name ran ${seconds}s: ${units:-?} inputs"
