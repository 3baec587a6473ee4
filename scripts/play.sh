#!/usr/bin/env bash
# Builds and starts the game on the terminal; arguments go to hoa.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target hoa >/dev/null
exec ./build/default/hoa --assets assets "$@"
