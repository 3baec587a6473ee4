#!/usr/bin/env bash
# The deep detour run before a release: every checkpoint of every
# play-through (a checkpoint every HOA_DETOUR_EVERY commands, 10 by default),
# every action there and more second steps, and the ways out (back, the
# options' Credits, the map) after every command at which a talk, a step's
# animation or a video runs. The routes run side by side, at
# most JOBS at a time (default 6). HOA_DETOUR_SEED picks another seed.
# Arguments: a gtest filter of the routes (default: all), e.g. '*level1*'.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-6}
filter=${1:-*}
cmake --preset ci >/dev/null
cmake --build --preset ci --target detour_tests -- -j"$jobs" >/dev/null
bin=build/ci/tests/detour_tests
logs=$(mktemp -d)
routes=$("$bin" --gtest_list_tests --gtest_filter="Game/Detour.*$filter" | sed -n 's|^  EveryOneStepDetourIsSound/\([^ ]*\).*|\1|p')
start=$(date +%s)
for route in $routes; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  HOA_DETOUR_DEEP=1 "$bin" --gtest_filter="Game/Detour.EveryOneStepDetourIsSound/$route" >"$logs/$route.log" 2>&1 &
done
wait
status=0
for log in "$logs"/*.log; do
  grep -h '^detour ' "$log" || true
  if grep -q '^\[  FAILED  \]' "$log"; then
    status=1
    grep -h '^replay: ' "$log" || true
  fi
done
echo "deep run: $(( $(date +%s) - start )) s wall, logs in $logs"
exit $status
