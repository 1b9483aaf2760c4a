#!/usr/bin/env bash
# Pipes long scripted sessions through the real Tirvalona and compares each with cat
# passing the same output through the same kind of pipe:
# - FOR and ASCII: ROUNDS rounds of each of the two exercises;
# - mixed: ROUNDS / 2 rounds, each through eight exercises chosen from the menu
#   (circle, hypotenuse, Ohm's law, divisors, ARRAY, FOR, factorial, powers).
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
} >"$work/for_ascii"
{
    eight='2\n12.5\nn\nj\n4\n3\n4\nn\nj\n5\nR\n230\n10\nn\nj\n10\n5040\nn\nj\n'
    eight+='14\n10\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nn\nj\n15\nn\nj\n16\n10\nn\nj\n17\na\n3\n13\nn\nj\n'
    repeat $((rounds / 2)) "$eight"
    printf '99\n\n'
} >"$work/mixed"

now() { date +%s%N; }
elapsed() { # nanoseconds taken by the command line in "$@"
    local start
    start=$(now)
    "$@"
    echo $(($(now) - start))
}

# Both ends alike: the output through a pipe into cat, which throws it away.
run_program() { "$program" <"$work/$1" | cat >/dev/null; }
run_cat() { cat "$work/output" | cat >/dev/null; }

# Pairs of runs, the program and cat one after the other, so that a change in the
# machine's load falls on both; the medians of the times and of the pairs' ratios.
pairs=15
measure() { # name, input file, description
    "$program" <"$work/$2" >"$work/output"
    echo "$3: $(wc -c <"$work/$2") bytes in, $(wc -c <"$work/output") bytes out"
    for ((i = 0; i < pairs; i++)); do
        echo "$(elapsed run_program "$2") $(elapsed run_cat)"
    done | awk -v name="$1" '
        function median(a, n,   i, j, t) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        { n++; p[n] = $1; c[n] = $2; r[n] = $1 / $2 }
        END {
            printf "  Tirvalona: %8.1f ms\n  cat:       %8.1f ms\n  ratio %s: %.2f (median of %d pairs)\n",
                median(p, n) / 1e6, median(c, n) / 1e6, name, median(r, n), n }'
    if command -v strace >/dev/null; then
        strace -f -qq -e trace=write -o "$work/trace" "$program" <"$work/$2" >/dev/null
        echo "  write calls on standard output: $(grep -c 'write(1,' "$work/trace")"
    fi
}

measure "FOR and ASCII" for_ascii "$rounds rounds of FOR and ASCII"
measure mixed mixed "$((rounds / 2)) rounds through eight exercises"
