#!/usr/bin/env bash
# Builds the fuzz program of each file loader (clang, libFuzzer, ASan+UBSan) in
# a build folder of its own and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per program, default 60] [program name ...]
# A finding stops the script with the program's output; the input that did it
# is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build/fuzz
./scripts/deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHOA_FUZZ=ON -DHOA_SHARED=OFF -DHOA_BENCH=OFF >/dev/null
cmake --build "$build"

# Seeds: the game's own files of each kind, so the runs start from real shapes.
seed() {
  local name=$1
  shift
  mkdir -p "$build/seeds/$name"
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$build/seeds/$name/$(echo "$f" | tr '/' '_')"
  done
  return 0
}
# Every scene data file: the largest (the chapters' inventories and the shell,
# under 100 KB) and the last of the bonus chapter are shapes of their own.
# Together about 2.8 MB, read once at the start of a run: a small part of
# even the 10 s that CI gives each program.
mapfile -t scene_files < <(find assets/levels assets/shared -name '*.json' 2>/dev/null | sort)
seed fuzz_scene_data "${scene_files[@]}"
seed fuzz_value assets/config.json assets/media.json "${scene_files[@]:0:20}"
seed fuzz_strings assets/strings.json assets/strings_qz.json
seed fuzz_config assets/config.json
seed fuzz_media assets/media.json
seed fuzz_guide $(find assets -name '*.xml' 2>/dev/null | sort | head -n 20)
mkdir -p "$build/seeds/fuzz_profile_store"
printf '\x00{"format":1,"current":"Ann","profiles":[{"name":"Ann","file":"p1.json"}],"next":2}' \
  >"$build/seeds/fuzz_profile_store/list"
printf '\x01{"format":1,"profile_global":{"gamemode":1,"rooms":{"rm_a":[1,2]}}}' >"$build/seeds/fuzz_profile_store/record"
printf '\x02{"sfx":0.5,"gamma":1.2,"full_screen":true}' >"$build/seeds/fuzz_profile_store/settings"

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  mapfile -t programs < <(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
mkdir -p "$build/findings"
for p in "${programs[@]}"; do
  mkdir -p "$build/corpus/$p" "$build/seeds/$p"
  echo "fuzz: $p for ${seconds} s"
  scratch=$(mktemp -d /dev/shm/hoa_fuzz.XXXXXX 2>/dev/null || mktemp -d)
  if ! HOA_FUZZ_SCRATCH="$scratch" "$build/tests/fuzz/$p" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$p-" "$build/corpus/$p" "$build/seeds/$p" >"$build/$p.log" 2>&1; then
    rm -rf "$scratch"
    tail -n 60 "$build/$p.log"
    echo "fuzz: $p found a fault (input kept in $build/findings/)" >&2
    exit 1
  fi
  rm -rf "$scratch"
  grep -E '^stat::number_of_executed_units' "$build/$p.log" || true
done
echo "fuzz: all programs ran clean"
