#!/usr/bin/env bash
# bench/plx_window.sh <bin-dir>: the tool's window (offscreen) opening the 200,000-line two-way
# diff and three-way merge of bench-inputs/ and scrolling each from the top to the bottom by
# pages, against plxbench's load and compare of the same files. Run by run.sh after plxgen has
# written the inputs. BENCH_RUNS (default 5) runs of each, medians.
set -euo pipefail

bin=$(cd "${1:?usage: plx_window.sh <bin-dir>}" && pwd)
runs=${BENCH_RUNS:-5}
inputs=$(dirname "$bin")/bench-inputs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$inputs/base.txt" ] || "$bin/plxgen" "$inputs" "${BENCH_SEED:-1}" >/dev/null
cd "$inputs"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# field <name> <file>: the median of the "name: value" lines of every run in the file.
field() { sed -n "s/^$1: //p" "$2" | median; }

row_format='%-14s %10s %10s %7s %7s %9s %9s %9s %9s %9s %9s\n'
declare -A engine_of open_of max_of
# window <case> <plxbench mode> <files...>
window() {
  local name=$1 mode=$2 i
  shift 2
  : >"$work/engine"; : >"$work/window"
  for ((i = 0; i < runs; i++)); do
    # What the window does with its default settings: whitespace ignored
    # ("FileMain_IgnoreWhitespace") and the encodings of "FileCharacterEncodingsAnsi" tried.
    "$bin/plxbench" "$mode" --ignore-whitespace --encodings cp1252,latin1 "$@" >>"$work/engine"
    "$bin/plx_window_bench" "$mode" "$@" >>"$work/window" 2>"$work/err" || {
      echo "plx_window.sh: plx_window_bench $mode $* failed" >&2
      cat "$work/err" >&2
      exit 1
    }
  done
  # One load and one comparison, as the window makes them.
  sed -n 's/^load-ms: //p' "$work/engine" >"$work/load"
  sed -n 's/^compare-ms: //p' "$work/engine" >"$work/compare"
  local engine open ratio
  engine=$(paste "$work/load" "$work/compare" | awk '{ print $1 + $2 }' | median)
  open=$(field open-ms "$work/window")
  ratio=$(awk -v a="$open" -v b="$engine" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')
  engine_of[$name]=$engine
  open_of[$name]=$open
  max_of[$name]=$(field page-max-ms "$work/window")
  printf "$row_format" "$name" "$engine" "$open" "$ratio" "$(field pages "$work/window")" \
    "$(field page-median-ms "$work/window")" "$(field page-p99-ms "$work/window")" "${max_of[$name]}" \
    "$(field page-cpu-median-ms "$work/window")" "$(field page-top-ms "$work/window")" \
    "$(field page-bottom-ms "$work/window")"
}

printf "$row_format" case engine-ms open-ms ratio pages page-med page-p99 page-max page-cpu page-top page-bot
window "two-way 1%" diff base.txt edit-1.txt
window "three-way 1%" merge merge-modified.txt base.txt merge-latest.txt
echo "(engine-ms: plxbench's load-ms + compare-ms; open-ms: the open call to the end of the"
echo " first paint; page: one Page Down with the panels brought in step and the window painted,"
echo " wall time: median, 99th percentile, slowest; page-cpu: its processor time, all threads;"
echo " page-top, page-bot: the median page of the first and of the last tenth of the document)"
echo

target() {
  awk -v what="$1" -v ours="$2" -v limit="$3" 'BEGIN {
    printf "%-62s %10.1f <= %10.1f  %s\n", what, ours, limit, (ours <= limit ? "met" : "NOT MET") }'
}
echo "targets"
for name in "two-way 1%" "three-way 1%"; do
  target "$name: first paint within 1.5 times load + compare" "${open_of[$name]}" \
    "$(awk -v a="${engine_of[$name]}" 'BEGIN { print a * 1.5 }')"
  target "$name: every page of scrolling under 16 ms (the slowest)" "${max_of[$name]}" 16
done
