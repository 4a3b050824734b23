#!/usr/bin/env bash
# Builds everything and runs every test under ctest, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/run-tests.sh build
