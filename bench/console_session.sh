#!/usr/bin/env bash
# Pipes a long scripted session of Tirvalona (the FOR and ASCII exercises, ROUNDS
# rounds each) through the real program and compares the time with cat passing the
# same output through the same kind of pipe.
# Usage: bench/console_session.sh <path to Tirvalona> [rounds]
set -euo pipefail
program=${1:?path to Tirvalona}
rounds=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

repeat() { awk -v n="$1" -v text="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", text }'; }
{
    printf '15\n'
    repeat $((rounds - 1)) 'a\n'
    printf 'n\nj\n13\n8\n'
    repeat $((rounds - 1)) 'a\n8\n'
    printf 'n\nq\n\n'
} >"$work/input"

now() { date +%s%N; }
best() { # best of three, in nanoseconds, of the command line in "$@"
    local least=
    for _ in 1 2 3; do
        local start end
        start=$(now)
        "$@"
        end=$(now)
        ((least == 0 || end - start < least)) && least=$((end - start))
    done
    echo "$least"
}

run_program() { "$program" <"$work/input" | cat >"$work/output"; }
run_cat() { cat "$work/output" | cat >/dev/null; }

program_ns=$(best run_program)
bytes=$(wc -c <"$work/output")
cat_ns=$(best run_cat)

echo "session: $rounds rounds of FOR and ASCII, $(wc -c <"$work/input") bytes in, $bytes bytes out"
awk -v p="$program_ns" -v c="$cat_ns" 'BEGIN {
    printf "Tirvalona: %8.1f ms\ncat:       %8.1f ms\nratio:     %8.1f\n", p / 1e6, c / 1e6, p / c }'
if command -v strace >/dev/null; then
    writes=$(strace -f -qq -e trace=write -o "$work/trace" "$program" <"$work/input" >/dev/null && grep -c 'write(1,' "$work/trace")
    echo "write calls on standard output: $writes"
fi
