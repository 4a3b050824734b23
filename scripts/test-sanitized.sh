#!/usr/bin/env bash
# Builds the programs and tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there: a memory error, a leak or undefined
# behaviour fails the test that meets it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLATTICA_SANITIZE=ON -DLATTICA_BUILD_BENCH=OFF
cmake --build build-asan --parallel
bash scripts/run-tests.sh build-asan
