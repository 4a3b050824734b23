#!/usr/bin/env bash
# Fuzzes one reader: scripts/fuzz.sh NAME SECONDS, NAME one of
#   rtf docx html txt    the document readers (RTF, .docx, HTML, plain text)
#   csv tbx dtx          the table readers (CSV/TSV, table file, delimited text)
#   helpmarkers          the help file's markers
#   settings             the settings file
# Builds NAME's fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, seeds it with the files of that
# kind (the shared corpus beside the project, ../shared/corpus or
# $LATTICA_CORPUS, where it has some; else the project's own small fixtures in
# tests/data; else nothing) and runs it for SECONDS. Inputs that crash, hang or
# run out of memory land in build-fuzz/fuzz-NAME/crashers/. Several runs may go
# at once: they build one after the other (LATTICA_BUILD_JOBS jobs each).
set -euo pipefail
cd "$(dirname "$0")/.."

names="rtf docx html txt csv tbx dtx helpmarkers settings"
usage() { echo "usage: scripts/fuzz.sh ${names// /|} SECONDS" >&2; exit 2; }
[[ $# -eq 2 ]] || usage
kind=$1
seconds=$2
[[ " $names " == *" $kind "* ]] || usage
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

corpus=../shared/corpus
if [[ -n "${LATTICA_CORPUS:-}" ]]; then
  corpus=$LATTICA_CORPUS
fi
# Where NAME's seeds come from: pairs of a folder and a pattern of file names.
case "$kind" in
  rtf) seed_sources=("$corpus/rtf" '*.rtf') ;;
  docx) seed_sources=("$corpus/docx" '*.docx') ;;
  html) seed_sources=("$corpus/html" '*.html') ;;
  # The plain texts beside the corpus documents, and the project's own texts.
  txt) seed_sources=("$corpus/rtf" '*.txt' "$corpus/docx" '*.txt' "$corpus/doc" '*.txt'
                     "$corpus/html" '*.txt' tests/data/tables '*.txt' tests/data/export '*.txt') ;;
  csv) seed_sources=("$corpus/csv" '*.csv') ;;
  tbx) seed_sources=(tests/data/tables '*.tbx') ;;
  dtx) seed_sources=(tests/data/tables '*.dtx' tests/data/tables '*.txt') ;;
  # No help text among the fixtures: the dictionary brings the markers.
  helpmarkers) seed_sources=() ;;
  settings) seed_sources=(tests/data/settings '*.ini') ;;
esac
# Earlier crashers kept as test cases seed the run too.
seed_sources+=("tests/data/richtext/$kind/crashers" '*')

if ! command -v clang++ >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends clang
fi
bash scripts/setup.sh

# One build at a time in build-fuzz/: runs started together wait for each other here.
mkdir -p build-fuzz
(
  flock 9
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DLATTICA_FUZZ=ON \
    -DLATTICA_BUILD_TESTS=OFF -DLATTICA_BUILD_BENCH=OFF
  cmake --build build-fuzz --parallel "${LATTICA_BUILD_JOBS:-$(nproc)}" --target "${kind}_fuzzer"
) 9>build-fuzz/.build.lock

work=build-fuzz/fuzz-$kind
mkdir -p "$work/corpus" "$work/crashers"
# The seeds are links to the files (the corpus is only read, never copied), in
# a folder of their own, since libFuzzer takes folders; the reference texts
# beside the documents stay out unless they are the kind fuzzed.
rm -rf "$work/seeds"
mkdir -p "$work/seeds"
shopt -s nullglob
seed_count=0
for ((i = 0; i < ${#seed_sources[@]}; i += 2)); do
  folder=${seed_sources[i]}
  pattern=${seed_sources[i + 1]}
  for file in "$folder"/$pattern; do
    [[ -f "$file" ]] || continue
    ln -sf "$(realpath "$file")" "$work/seeds/$(basename "$folder")_$(basename "$file")"
    seed_count=$((seed_count + 1))
  done
done
shopt -u nullglob
if [[ $seed_count -eq 0 ]]; then
  echo "No seeds for $kind: starting from nothing." >&2
else
  echo "Seeding $kind with $seed_count files." >&2
fi
options=()
if [[ -f "fuzz/$kind.dict" ]]; then
  options+=("-dict=fuzz/$kind.dict")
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
  "build-fuzz/bin/${kind}_fuzzer" "$work/corpus" "$work/seeds" "${options[@]}" \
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
