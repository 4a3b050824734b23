#!/usr/bin/env bash
# Fuzzes one document reader: scripts/fuzz.sh rtf|docx SECONDS
# Builds the fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, seeds it with the corpus files of
# that kind (../shared/corpus/rtf or /docx) and runs it for SECONDS. Inputs that
# crash, hang or run out of memory land in build-fuzz/fuzz-KIND/crashers/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/fuzz.sh rtf|docx SECONDS" >&2; exit 2; }
[[ $# -eq 2 ]] || usage
kind=$1
seconds=$2
case "$kind" in
  rtf | docx) ;;
  *) usage ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

if ! command -v clang++ >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends clang
fi
bash scripts/setup.sh

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DLATTICA_FUZZ=ON \
  -DLATTICA_BUILD_TESTS=OFF -DLATTICA_BUILD_BENCH=OFF
cmake --build build-fuzz --parallel "${LATTICA_BUILD_JOBS:-$(nproc)}" --target "${kind}_fuzzer"

work=build-fuzz/fuzz-$kind
mkdir -p "$work/corpus" "$work/crashers"
corpus_source=../shared/corpus/$kind
if [[ -n "${LATTICA_CORPUS:-}" ]]; then
  corpus_source=$LATTICA_CORPUS/$kind
fi
seeds=()
if [[ -d "$corpus_source" ]]; then
  seeds+=("$corpus_source")
else
  echo "No corpus at $corpus_source: starting from nothing." >&2
fi
# Earlier crashers kept as test cases seed the run too.
if [[ -d tests/data/richtext/$kind/crashers ]]; then
  seeds+=("tests/data/richtext/$kind/crashers")
fi

# The application object lives to the end of the run, so fontconfig's font
# caches are still held when the leak check runs at exit: not ours to free.
printf 'leak:libfontconfig.so\n' > "$work/lsan.supp"

# The fuzzer writes new inputs into the first folder; the seeds are only read.
# libFuzzer ends with a failure status when it finds something: report, then pass it on.
status=0
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "build-fuzz/bin/${kind}_fuzzer" "$work/corpus" "${seeds[@]}" \
  -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -max_len=262144 \
  -artifact_prefix="$work/crashers/" -print_final_stats=1 || status=$?

echo
if compgen -G "$work/crashers/*" >/dev/null; then
  echo "Crashers of the $kind reader are in $work/crashers/:"
  ls -l "$work/crashers/"
else
  echo "No crashers found; the inputs the fuzzer made are in $work/corpus/."
fi
exit "$status"
