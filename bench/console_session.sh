#!/usr/bin/env bash
# Pipes long scripted sessions through the real Tirvalona and compares each with cat
# passing the same output through the same kind of pipe:
# - FOR and ASCII: ROUNDS rounds of each of the two exercises;
# - mixed: ROUNDS / 2 rounds, each through eight exercises chosen from the menu:
#   circle, hypotenuse, Ohm's law, the divisors of 720720 (240 lines), ARRAY with
#   50 numbers across the whole 32-bit range, FOR, factorial and powers.
# Both sides run as whole processes, in alternated pairs; the figure is the median
# of the pairs' ratios, with the spread of the middle half of them and of all.
# Usage: bench/console_session.sh <path to Tirvalona> [rounds] [pairs]
set -euo pipefail
program=${1:?path to Tirvalona}
rounds=${2:-10000}
pairs=${3:-21}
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
# The ARRAY numbers differ from round to round: a fixed pseudo-random series, exact in
# any awk (its products stay below 2^53).
awk -v n=$((rounds / 2)) 'BEGIN {
    x = 12345
    for (i = 0; i < n; i++) {
        printf "2\n12.5\nn\nj\n4\n3\n4\nn\nj\n5\nR\n230\n10\nn\nj\n10\n720720\nn\nj\n14\n50\n"
        for (k = 0; k < 50; k++) {
            x = (x * 48271) % 2147483647
            printf "%d\n", 2 * x - 2147483648
        }
        printf "n\nj\n15\nn\nj\n16\n10\nn\nj\n17\na\n3\n13\nn\nj\n"
    }
    printf "99\n\n"
}' >"$work/mixed"

# Microseconds, from the shell itself (no process started to read the clock).
now() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
elapsed() { # microseconds taken by the command line in "$@"
    local start end
    start=$(now)
    "$@"
    end=$(now)
    echo $((end - start))
}

# Both sides alike: the output through a pipe into cat, which throws it away.
run_program() { "$program" <"$work/$1" | cat >/dev/null; }
run_cat() { cat "$work/output" | cat >/dev/null; }

# Pairs of runs, the program and cat one after the other (which goes first alternates),
# so that a change in the machine's load falls on both.
measure() { # name, input file, description
    "$program" <"$work/$2" >"$work/output"
    echo "$3: $(wc -c <"$work/$2") bytes in, $(wc -c <"$work/output") bytes out"
    for ((i = 0; i < pairs; i++)); do
        if ((i % 2 == 0)); then
            p=$(elapsed run_program "$2")
            c=$(elapsed run_cat)
        else
            c=$(elapsed run_cat)
            p=$(elapsed run_program "$2")
        fi
        echo "$p $c"
    done | awk -v name="$1" '
        function sort(a, n,   i, j, t) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        }
        function at(a, n, q,   k) { k = 1 + q * (n - 1); return a[int(k)] + (k - int(k)) * (a[int(k) + 1] - a[int(k)]) }
        { n++; p[n] = $1; c[n] = $2; r[n] = $1 / $2 }
        END {
            sort(p, n); sort(c, n); sort(r, n)
            printf "  Tirvalona: %8.1f ms (median)\n  cat:       %8.1f ms (median)\n", at(p, n, 0.5) / 1e3, at(c, n, 0.5) / 1e3
            printf "  ratio %s: %.2f median of %d pairs, middle half %.2f-%.2f, all %.2f-%.2f\n",
                name, at(r, n, 0.5), n, at(r, n, 0.25), at(r, n, 0.75), r[1], r[n] }'
    if command -v strace >/dev/null; then
        strace -f -qq -e trace=write -o "$work/trace" "$program" <"$work/$2" >/dev/null
        echo "  write calls on standard output: $(grep -c 'write(1,' "$work/trace")"
    fi
}

measure "FOR and ASCII" for_ascii "$rounds rounds of FOR and ASCII"
measure mixed mixed "$((rounds / 2)) rounds through eight exercises"
