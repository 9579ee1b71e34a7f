#!/usr/bin/env bash
# Builds the fuzz targets and runs each for the given number of seconds
# (default 20), starting from the project's seed corpus. Fails on any crash,
# leak, timeout or excessive memory. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# The targets are those that fuzz/CMakeLists.txt builds; fuzz/corpus/TARGET
# holds a target's seeds, if it has any.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
./scripts/install-deps.sh
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
mapfile -t built < build-fuzz/fuzz-targets.txt
is_built() {
  local name
  for name in "${built[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}
# Seeds that no target reads mean a target was renamed or dropped without them.
for folder in fuzz/corpus/*/; do
  name=$(basename "$folder")
  is_built "$name" || { echo "fuzz: fuzz/corpus/$name has no fuzz target in fuzz/CMakeLists.txt" >&2; exit 1; }
done
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=("${built[@]}")
fi
for target in "${targets[@]}"; do
  is_built "$target" || { echo "fuzz: no fuzz target $target in fuzz/CMakeLists.txt" >&2; exit 1; }
done
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/corpus/$target" ]; then
    seeds=("fuzz/corpus/$target")
    echo "== $target: $seconds s"
  else
    echo "== $target: $seconds s, without seeds (no fuzz/corpus/$target)"
  fi
  # grep hides libFuzzer's own output; its exit status is what counts (taken
  # before anything else runs, as pipefail fails the whole pipeline with it).
  status=0
  "build-fuzz/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" "$corpus" "${seeds[@]}" 2>&1 |
    grep -E '^(==|#[0-9]+ +DONE|stat::number_of_executed_units|SUMMARY|ERROR|Test unit written)' ||
    status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] || { echo "$target found a fault; see build-fuzz/artifacts"; exit 1; }
done
