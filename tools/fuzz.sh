#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ in build-fuzz/ with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs them on their seed corpora.
# Usage: tools/fuzz.sh                      every target for a fixed number of inputs (CI)
#        tools/fuzz.sh SECONDS [target...]  the named targets (all by default), each for
#                                           SECONDS; new inputs stay in build-fuzz/corpus/
# A failing input is saved in build-fuzz/crashes/; rerun it with
# build-fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh --packages-only
bash tools/install_packages.sh clang libclang-rt-14-dev # clang with libFuzzer and the sanitizer runtimes

build=build-fuzz
ci_runs=10000 # inputs per target in the short run
seconds=${1:-}
shift || true
wanted=("$@")

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIRVALONA_FUZZ=ON -DTIRVALONA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0
while IFS=$'\t' read -r name program seeds; do
  if ((${#wanted[@]})) && [[ ! " ${wanted[*]} " == *" $name "* ]]; then
    continue
  fi
  if [ -n "$seconds" ]; then
    corpus="$build/corpus/$name"
    limit=(-max_total_time="$seconds")
  else
    corpus="$scratch/$name"
    limit=(-runs="$ci_runs" -seed=1)
  fi
  mkdir -p "$corpus"
  start=$(date +%s%N)
  if "$program" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "$seeds" >"$scratch/$name.log" 2>&1; then
    passed=$((passed + 1))
    verdict=passed
  else
    failed=$((failed + 1))
    verdict=FAILED
    tail -n 60 "$scratch/$name.log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log" | tail -n 1)
  printf 'fuzz %-18s %s: %s inputs in %.1f s\n' "$name" "$verdict" "${runs:-?}" \
    "$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { print ns / 1e9 }')"
done <"$build/fuzz/targets.tsv"

if ((passed + failed == 0)); then
  echo "no such fuzz target; there are: $(cut -f1 "$build/fuzz/targets.tsv" | tr '\n' ' ')"
fi
echo "fuzz: $passed passed, $failed failed"
((failed == 0 && passed > 0))
