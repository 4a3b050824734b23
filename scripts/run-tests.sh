#!/usr/bin/env bash
# Runs every test of one build folder under ctest, without a display:
#   scripts/run-tests.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:?usage: scripts/run-tests.sh BUILD_FOLDER}"
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "$folder"
ctest --output-on-failure --parallel 2 --timeout 600
