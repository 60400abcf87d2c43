#!/usr/bin/env bash
# bench/gui_get.sh <bin-dir>: a get of the latest versions by the graphical client (offscreen,
# against tvnserver on 127.0.0.1) into an empty working folder, timed against cp -r of the same
# tree: 1,000 files of 10 KB in 20 projects, and 10,000 to show that no step grows with the
# square of the file count. BENCH_RUNS (default 3) runs of each, medians.
set -euo pipefail

bin=$(cd "${1:?usage: gui_get.sh <bin-dir>}" && pwd)
runs=${BENCH_RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TVN_BIN_DIR=$bin

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

row_format='%-10s %-10s %10s %10s %10s\n'
printf "$row_format" files projects tvn-ms cp-ms ratio
for files_per_project in 50 500; do
  : >"$work/tvn"; : >"$work/cp"
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/get" "$work/copy"
    "$bin/gui_get_bench" 20 "$files_per_project" 10240 "$work/get" >"$work/out"
    sed -n 's/^get-ms: //p' "$work/out" >>"$work/tvn"
    sync
    start=$(date +%s%N)
    cp -r "$work/get" "$work/copy"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >>"$work/cp"
  done
  tvn_ms=$(median <"$work/tvn")
  cp_ms=$(median <"$work/cp")
  ratio=$(awk -v a="$tvn_ms" -v b="$cp_ms" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1) }')
  printf "$row_format" $((20 * files_per_project)) 20 "$tvn_ms" "$cp_ms" "$ratio"
done
echo "(target: tvn within 10 times cp -r; the 10,000-file row about 10 times the 1,000-file row)"
