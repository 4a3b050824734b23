#!/usr/bin/env bash
# Builds Lattica and starts it; any arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/lattica "$@"
