#!/bin/sh
# zqtrain-cli on a 100,000-train file, timed by hyperfine: build from the dump's JSON and from
# its CSV, dump to a file, and cat of the train data file to a file, back to back so that their
# ratios hold on a busy machine; then build's peak memory beside the sizes of its input and
# output (its goal is their sum).
#   bench/cli_hyperfine.sh [BUILD_DIR]   (default build-release; targets zqtrain-cli and
#                                          cli_bench_file)
set -eu
build=${1:-build-release}
cli=$build/bin/zqtrain-cli
# In memory when it can be, as the Google Benchmark rows do: the disk is not what is timed.
scratch=/dev/shm
[ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
dir=$(mktemp -d "$scratch/zq-cli-hyperfine-XXXXXX")
trap 'rm -rf "$dir"' EXIT

"$build/bin/cli_bench_file" "$dir/TrainData.dat"
"$cli" dump "$dir/TrainData.dat" > "$dir/TrainData.json"
"$cli" dump --format csv "$dir/TrainData.dat" > "$dir/TrainData.csv"
uptime

hyperfine --warmup 1 --runs "${RUNS:-5}" -N \
    --prepare "rm -f $dir/Built.dat $dir/Built.dat.orz" \
    -n build-json "$cli build $dir/TrainData.json -o $dir/Built.dat" \
    -n build-csv "$cli build $dir/TrainData.csv -o $dir/Built.dat" \
    -n dump-json "sh -c '$cli dump $dir/TrainData.dat > $dir/Dumped.json'" \
    -n cat "sh -c 'cat $dir/TrainData.dat > $dir/Copied.dat'"
for input in TrainData.json TrainData.csv; do
    rm -f "$dir/Built.dat"
    peak=$(/usr/bin/time -f %M "$cli" build "$dir/$input" -o "$dir/Built.dat" 2>&1 >/dev/null |
        tail -n 1)
    cmp "$dir/Built.dat" "$dir/TrainData.dat" # the build gives back the very bytes
    echo "build $input: peak $((peak / 1024)) MB; input $(($(stat -c %s "$dir/$input") / 1048576)) MB" \
        "+ output $(($(stat -c %s "$dir/Built.dat") / 1048576)) MB"
done
