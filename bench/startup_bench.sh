#!/usr/bin/env bash
# Start-up of the editor to its window shown, beside two minimal dialogs started the same way
# (see StartupMinimalDialog.cpp), on the offscreen platform. Goal: at most 1.3 times.
# Uses hyperfine when installed, else timed repeated runs. Prints the mean times and ratios.
# Usage: bench/startup_bench.sh [build-folder]   (a Release build: -DCMAKE_BUILD_TYPE=Release)
set -euo pipefail
bin="${1:-build}/bin"
runs="${RUNS:-40}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/zq-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

commands=("$bin/startup_minimal_dialog plain" "$bin/startup_minimal_dialog template" "$bin/startup_editor")
for c in "${commands[@]}"; do
    $c >/dev/null 2>&1 || { echo "cannot run: $c" >&2; exit 1; }
done

means=()
if command -v hyperfine >/dev/null; then
    json=$(mktemp)
    hyperfine -N --warmup 5 --runs "$runs" --export-json "$json" "${commands[@]}" >&2
    mapfile -t means < <(python3 -c '
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(r["mean"] * 1000)' "$json")
    # CPU time (user + system) as well: less disturbed by other work on the machine.
    python3 -c '
import json, sys
cpu = [(r["user"] + r["system"]) * 1000 for r in json.load(open(sys.argv[1]))["results"]]
print("CPU time: plain %.1f ms, same start-up %.1f ms, editor %.1f ms; ratios %.2f and %.2f"
      % (cpu[0], cpu[1], cpu[2], cpu[2] / cpu[0], cpu[2] / cpu[1]))' "$json"
    rm -f "$json"
else
    for c in "${commands[@]}"; do
        start=$(date +%s%N)
        for ((i = 0; i < runs; i++)); do $c >/dev/null 2>&1; done
        end=$(date +%s%N)
        means+=("$(( (end - start) / runs / 1000 ))e-3")
    done
fi

awk -v p="${means[0]}" -v t="${means[1]}" -v e="${means[2]}" 'BEGIN {
    printf "minimal dialog, plain Qt:            %7.1f ms\n", p
    printf "minimal dialog, editor start-up:     %7.1f ms\n", t
    printf "editor window:                       %7.1f ms\n", e
    printf "ratio to the plain dialog:           %7.2f\n", e / p
    printf "ratio to the same start-up dialog:   %7.2f  (goal <= 1.3)\n", e / t
}'
