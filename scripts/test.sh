#!/usr/bin/env bash
# Builds and runs every test under ctest. Argument: a preset (default, ci, asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
