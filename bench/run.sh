#!/usr/bin/env bash
# bench/run.sh <bin-dir>: generates the inputs, checks that the engine's diffs are minimal, then
# times plxbench and the usual tools on the same files and prints one table and the targets.
# BENCH_SEED (default 1) chooses the inputs, BENCH_RUNS (default 5) the runs of each command.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

bin=$(cd "${1:?usage: run.sh <bin-dir>}" && pwd)
seed=${BENCH_SEED:-1}
runs=${BENCH_RUNS:-5}
inputs=$(dirname "$bin")/bench-inputs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A diff.algorithm in someone's git configuration would change what is timed.
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null

for tool in diff diff3 git /usr/bin/time "$bin/plxgen" "$bin/plxbench"; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }
done

"$bin/plxgen" "$inputs" "$seed" >/dev/null
# The system writes the fresh inputs out in the background; that must be over before the first
# timed run, or the first rows pay for it.
sync
cd "$inputs"

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure <highest accepted exit code> <command...>: runs the command $runs times and sets ms
# (median wall time) and kb (largest peak resident set); $work/outs collects every run's output.
# plxbench compares twice to time the comparison apart from the load; the second comparison,
# which it reports as compare-ms, is taken off its wall time so that every row is one load and
# one comparison.
measure() {
  local max_rc=$1 i rc start end extra
  shift
  : >"$work/us"; : >"$work/kb"; : >"$work/outs"
  # One run first that is not timed: every row is then measured with its program and files in
  # the system's caches, whatever ran before it (the first row ran right after the inputs were
  # made, and paid for that).
  "$@" >/dev/null 2>&1 || true
  for ((i = 0; i < runs; i++)); do
    rc=0
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/time" "$@" >"$work/out" 2>"$work/err" || rc=$?
    end=$(date +%s%N)
    if [ "$rc" -gt "$max_rc" ]; then
      echo "run.sh: '$*' failed with exit code $rc" >&2
      cat "$work/err" >&2
      exit 1
    fi
    extra=$(sed -n 's/^compare-ms: //p' "$work/out")
    awk -v us=$(((end - start) / 1000)) -v extra="${extra:-0}" 'BEGIN { print us - extra * 1000 }' >>"$work/us"
    tail -n 1 "$work/time" >>"$work/kb"
    cat "$work/out" >>"$work/outs"
  done
  ms=$(median "$work/us" | awk '{ printf "%.1f", $1 / 1000 }')
  kb=$(sort -n "$work/kb" | tail -n 1)
}

# field <name>: the median of plxbench's "name: value" lines over the runs of the last measure.
field() {
  sed -n "s/^$1: //p" "$work/outs" >"$work/field"
  median "$work/field"
}

declare -A ms_of kb_of
row_format='%-16s %-34s %10s %10s %10s %10s %10s %10s\n'
# row <case> <tool label> <highest accepted exit code> <command...>
row() {
  local name=$1 label=$2
  shift 2
  measure "$@"
  ms_of[$name/$label]=$ms
  kb_of[$name/$label]=$kb
  local load='' compare='' time_ratio='' mem_ratio=''
  if [[ $label == plxbench* ]]; then
    load=$(field load-ms)
    compare=$(field compare-ms)
  else
    time_ratio=$(awk -v a="${ms_of[$name/ours]}" -v b="$ms" 'BEGIN { printf "%.2f", a / b }')
    mem_ratio=$(awk -v a="${kb_of[$name/ours]}" -v b="$kb" 'BEGIN { printf "%.2f", a / b }')
  fi
  printf "$row_format" "$name" "$label" "$ms" "$kb" "$load" "$compare" "$time_ratio" "$mem_ratio"
}

# The engine and diff -d both find a minimal diff, so their changed-line totals must agree.
check_minimal() {
  local a=$1 b=$2 ours theirs
  ours=$("$bin/plxbench" diff --changed-lines "$a" "$b" | sed -n 's/^changed-lines: //p')
  theirs=$(diff -d "$a" "$b" | grep -c '^[<>]' || true)
  if [ "$ours" != "$theirs" ]; then
    echo "run.sh: $a $b: plxbench finds $ours changed lines, diff -d $theirs" >&2
    exit 1
  fi
}

two_way() {
  local name=$1 a=$2 b=$3
  check_minimal "$a" "$b"
  row "$name" plxbench 0 "$bin/plxbench" diff "$a" "$b"
  ms_of[$name/ours]=$ms
  kb_of[$name/ours]=$kb
  row "$name" "plxbench --no-intraline" 0 "$bin/plxbench" diff --no-intraline "$a" "$b"
  row "$name" diff 1 diff "$a" "$b"
  row "$name" "diff -d" 1 diff -d "$a" "$b"
  row "$name" "git diff --no-index" 1 git diff --no-index --no-color "$a" "$b"
  row "$name" "git diff --no-index --minimal" 1 git diff --no-index --no-color --minimal "$a" "$b"
}

# Where neither side's changes conflict, the engine's automatic merge must write what git's does.
check_merge() {
  local modified=$1 original=$2 latest=$3 conflicts
  conflicts=$("$bin/plxbench" merge "$modified" "$original" "$latest" --output "$work/ours.txt" |
    sed -n 's/^conflicts: //p')
  if [ "$conflicts" != 0 ]; then
    echo "run.sh: $modified $original $latest: $conflicts conflicts, merged output not compared" >&2
    return
  fi
  git merge-file -p "$modified" "$original" "$latest" >"$work/theirs.txt"
  if ! cmp -s "$work/ours.txt" "$work/theirs.txt"; then
    echo "run.sh: $modified $original $latest: the merged output differs from git merge-file -p's" >&2
    exit 1
  fi
}

three_way() {
  local name=$1 modified=$2 original=$3 latest=$4
  check_merge "$modified" "$original" "$latest"
  row "$name" "plxbench merge" 0 "$bin/plxbench" merge "$modified" "$original" "$latest"
  ms_of[$name/ours]=$ms
  kb_of[$name/ours]=$kb
  # The automatic merge and the saving of its result, as the tools below write theirs.
  row "$name" "plxbench merge --output" 0 "$bin/plxbench" merge "$modified" "$original" "$latest" \
    --output "$work/merged.txt"
  row "$name" "diff3 -m" 1 diff3 -m "$modified" "$original" "$latest"
  row "$name" "git merge-file -p" 127 git merge-file -p "$modified" "$original" "$latest"
}

echo "machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(awk '/^MemTotal:/ { printf "%d MiB", $2 / 1024 }' /proc/meminfo) of memory"
echo "tools: $(diff --version | head -n 1), $(git --version); seed $seed, $runs runs each, medians"
echo
printf "$row_format" case tool ms peak-kb load-ms compare-ms time-ratio mem-ratio
two_way "two-way 1%" base.txt edit-1.txt
two_way "two-way 1% Latin-1" base-latin1.txt edit-1-latin1.txt
two_way "two-way 10%" base.txt edit-10.txt
two_way "sorted numbered" numbered-a.txt numbered-b.txt
two_way "disjoint" disjoint-a.txt disjoint-b.txt
three_way "three-way 1%" merge-modified.txt base.txt merge-latest.txt
check_merge apart-modified.txt base.txt apart-latest.txt
echo "(ratios: plxbench's time and peak memory over the tool's; 1.00 is a tie)"
echo

# target <description> <our ms or kb> <limit>
target() {
  awk -v what="$1" -v ours="$2" -v limit="$3" 'BEGIN {
    printf "%-62s %10.1f <= %10.1f  %s\n", what, ours, limit, (ours <= limit ? "met" : "NOT MET") }'
}
ms_mul() { awk -v a="$1" -v f="$2" 'BEGIN { print a * f }'; }

echo "targets"
target "two-way 1%: time at most 0.7 times diff's" "${ms_of[two-way 1%/ours]}" \
  "$(ms_mul "${ms_of[two-way 1%/diff]}" 0.7)"
target "two-way 1% Latin-1: time at most 0.7 times diff's" "${ms_of[two-way 1% Latin-1/ours]}" \
  "$(ms_mul "${ms_of[two-way 1% Latin-1/diff]}" 0.7)"
target "two-way 10%: time at most 0.25 times diff -d's" "${ms_of[two-way 10%/ours]}" \
  "$(ms_mul "${ms_of[two-way 10%/diff -d]}" 0.25)"
target "two-way 10%: time at most 0.6 times git diff --minimal's" "${ms_of[two-way 10%/ours]}" \
  "$(ms_mul "${ms_of[two-way 10%/git diff --no-index --minimal]}" 0.6)"
target "three-way: time at most 0.6 times diff3 -m's" "${ms_of[three-way 1%/ours]}" \
  "$(ms_mul "${ms_of[three-way 1%/diff3 -m]}" 0.6)"
target "three-way: merge --output at most git merge-file -p's" \
  "${ms_of[three-way 1%/plxbench merge --output]}" "${ms_of[three-way 1%/git merge-file -p]}"
for name in "sorted numbered" disjoint; do
  target "$name: time within 10 times two-way 1%" "${ms_of[$name/ours]}" \
    "$(ms_mul "${ms_of[two-way 1%/ours]}" 10)"
done
for name in "two-way 1%" "two-way 1% Latin-1" "two-way 10%" "sorted numbered" disjoint; do
  target "$name: peak KB at most 2 times diff's" "${kb_of[$name/ours]}" \
    "$(ms_mul "${kb_of[$name/diff]}" 2)"
done
target "three-way: peak KB at most 2 times diff3 -m's" "${kb_of[three-way 1%/ours]}" \
  "$(ms_mul "${kb_of[three-way 1%/diff3 -m]}" 2)"

echo
# The console client's gets of many small files (bench/console_bench.sh, its section in the
# README).
"$here/console_bench.sh" "$bin"

echo
echo "the tool's window: opening and scrolling a 200,000-line comparison"
"$here/plx_window.sh" "$bin"

echo
echo "graphical client: get latest into an empty working folder"
"$here/gui_get.sh" "$bin"
