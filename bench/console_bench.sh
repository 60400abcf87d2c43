#!/usr/bin/env bash
# bench/console_bench.sh <bin-dir>: times the console client's GetProject of many small files
# against cp -r of the same tree and against one streamed GetProject read by a minimal client
# (stream_get), and prints one table and the targets. BENCH_RUNS (default 5) runs of each
# command, medians. Called by bench/run.sh.
set -euo pipefail

bin=$(cd "${1:?usage: console_bench.sh <bin-dir>}" && pwd)
runs=${BENCH_RUNS:-5}
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in cp "$bin/tvnserver" "$bin/tvncmd" "$bin/stream_get"; do
  command -v "$tool" >/dev/null || { echo "console_bench.sh: $tool is missing" >&2; exit 1; }
done

# make_tree <folder> <projects> <files per project>: files of 10 KB (10,240 bytes), each one
# different in its first line.
make_tree() {
  local top=$1 projects=$2 files=$3 p
  for ((p = 0; p < projects; p++)); do mkdir -p "$(printf '%s/p%03d' "$top" "$p")"; done
  awk -v top="$top" -v projects="$projects" -v files="$files" 'BEGIN {
    line = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_"
    for (p = 0; p < projects; p++)
      for (f = 0; f < files; f++) {
        name = sprintf("%s/p%03d/f%04d.txt", top, p, f)
        head = sprintf("project %d file %d", p, f)
        body = head
        while (length(body) + length(line) + 1 < 10240) body = body "\n" line
        body = body sprintf("%*s", 10239 - length(body), "")
        print body > name
        close(name)
      }
  }'
}

"$bin/tvnserver" --db "$work/server.db" --port 0 --init-demo >"$work/port" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/port")
TVNPASSWORD=$(sed -n 's/.*demo password: //p' "$work/server.err" | head -n 1)
export TVNPASSWORD
login=(-server "127.0.0.1:$port" -name alice -database Main)

# Each tree is added once through the client itself, from its own copy.
add_tree() {  # add_tree <name> <projects> <files per project>
  make_tree "$work/src-$1" "$2" "$3"
  "$bin/tvncmd" "${login[@]}" -command AddFolder -project "\$/$1" -workdir "$work/src-$1" \
    -recursive >/dev/null
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure <setup> <command...>: runs setup (untimed) then the command $runs times; sets ms to
# the median wall time.
measure() {
  local setup=$1 i start end
  shift
  : >"$work/ms"
  for ((i = 0; i < runs; i++)); do
    $setup
    start=$(date +%s%N)
    "$@" >"$work/out" 2>&1 || { echo "console_bench.sh: '$*' failed" >&2; cat "$work/out" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >>"$work/ms"
  done
  ms=$(median <"$work/ms" | awk '{ printf "%.1f", $1 / 1000 }')
}

fresh() { chmod -R u+w "$work/dst" "$work/home" 2>/dev/null || true; rm -rf "$work/dst" "$work/home"; mkdir -p "$work/dst"; }
# tvncmd changes into -workdir itself; cp and stream_get need no folder.
get_cached() { "$bin/tvncmd" "${login[@]}" -command GetProject -project "\$/$name" -recursive -workdir "$work/dst" -tvnhome "$work/home"; }
get_stream() { "$bin/tvncmd" "${login[@]}" -command GetProject -project "\$/$name" -recursive -nocache -workdir "$work/dst" -tvnhome "$work/home"; }
copy_tree() { cp -r "$work/src-$name/." "$work/dst/"; }
stream_floor() { "$bin/stream_get" "$port" Main alice "\$/$name"; }

# Every timed copy must be whole: a get that fetched less would look fast.
expect_files() {
  local found
  found=$(find "$work/dst" -type f | wc -l)
  [ "$found" -eq "$1" ] || { echo "console_bench.sh: $found files in the copy, not $1" >&2; exit 1; }
}

declare -A ms_of
row_format='%-14s %-34s %10s %10s\n'
row() {  # row <case> <label> <setup> <command...>
  local case_name=$1 label=$2
  shift 2
  measure "$@"
  ms_of[$case_name/$label]=$ms
  printf "$row_format" "$case_name" "$label" "$ms" \
    "$(awk -v a="$ms" -v b="${ms_of[$case_name/cp -r]:-$ms}" 'BEGIN { printf "%.2f", a / b }')"
}

echo "console client: GetProject -recursive of 10 KB files from tvnserver on 127.0.0.1 into an empty folder"
echo "$runs runs each, medians; ratio = time over cp -r's"
echo
printf "$row_format" case tool ms "x cp -r"
for spec in "1k 20 50" "10k 200 50"; do
  read -r name projects files <<<"$spec"
  add_tree "$name" "$projects" "$files"
  row "$name" "cp -r" fresh copy_tree
  expect_files $((projects * files))
  row "$name" "stream_get (one streamed read)" fresh stream_floor
  grep -qx "files: $((projects * files))" "$work/out" || { echo "stream_get read too few" >&2; exit 1; }
  row "$name" "tvncmd GetProject" fresh get_cached
  expect_files $((projects * files))
  row "$name" "tvncmd GetProject -nocache" fresh get_stream
  expect_files $((projects * files))
done
echo

target() {  # target <description> <ours> <limit>
  awk -v what="$1" -v ours="$2" -v limit="$3" 'BEGIN {
    printf "%-62s %10.1f <= %10.1f  %s\n", what, ours, limit, (ours <= limit ? "met" : "NOT MET") }'
}
times() { awk -v a="$1" -v f="$2" 'BEGIN { print a * f }'; }
echo "targets"
for mode in "tvncmd GetProject" "tvncmd GetProject -nocache"; do
  target "1k: $mode at most 5 times cp -r" "${ms_of[1k/$mode]}" "$(times "${ms_of[1k/cp -r]}" 5)"
  target "10k: $mode at most 11 times its 1k time" "${ms_of[10k/$mode]}" \
    "$(times "${ms_of[1k/$mode]}" 11)"
done
