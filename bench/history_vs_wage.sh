#!/usr/bin/env bash
# vesmira-calc history against vesmira-calc wage on the same million amounts:
# history reads each as a dated wage row (a payment date from 1994 on, the
# kind, the amount), taxes it by the rules of its date and prints fourteen
# fields; wage taxes the bare amount by the 2008 rules. One run of each, on
# a release build; the ratio of the times is printed (the aim: at most 1.5).
# Then history on a tenth of the rows, to show that its time grows linearly
# (the aim: the full run at most 12 times the tenth), and the peak memory of
# history on 100 MB of random bytes, which it reads as lines without rows and
# must not keep (the aim: under 32 MB).
# A benchmark to run by hand, not a test:
#
#   cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DVESMIRA_TESTS=OFF -DVESMIRA_GUI=OFF
#   cmake --build build/rel -j2 --target vesmira-calc
#   bash bench/history_vs_wage.sh [build/rel/cli/vesmira-calc] [LINES]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/rel/cli/vesmira-calc}
lines=${2:-1000000}
awk_program=$(command -v mawk || command -v awk)
[ -x "$tool" ] || { echo "no vesmira-calc at $tool: build it first (see the top of $0)" >&2; exit 1; }
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The amounts of bench/batch_vs_awk.sh: 0 to 120000 yuan, one in ten with
# cents. Each history row is paid on the 15th of a month from January 1994
# on, a month after the row before, over 1994 to 2030.
"$awk_program" -v n="$lines" 'BEGIN {
    srand(2008)
    for (i = 0; i < n; i++) {
        a = int(rand() * 120000)
        if (i % 10 == 0) printf "%d.%02d\n", a, int(rand() * 100); else print a
    }
}' > "$work/amounts"
"$awk_program" '{
    m = NR - 1
    printf "%04d-%02d-15\twage\t%s\n", 1994 + int(m / 12) % 37, m % 12 + 1, $1
}' "$work/amounts" > "$work/history"

# The cpu time (user plus system) of one run, which other work on a shared
# machine disturbs less than wall time.
seconds() {
    local TIMEFORMAT="%U %S" user sys
    read -r user sys < <({ time "$@" > /dev/null 2> /dev/null; } 2>&1)
    awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }'
}

wage=$(seconds sh -c '"$0" wage < "$1"' "$tool" "$work/amounts")
history=$(seconds sh -c '"$0" history < "$1"' "$tool" "$work/history")
rows=$("$tool" history < "$work/history" | wc -l)
[ "$rows" = $((lines + 1)) ] || { echo "history printed $rows lines for $lines rows" >&2; exit 1; }
head -n $((lines / 10)) "$work/history" > "$work/tenth"
tenth=$(seconds sh -c '"$0" history < "$1"' "$tool" "$work/tenth")
head -c 100000000 /dev/urandom > "$work/garbage"
peak=$(command time -f %M "$tool" history "$work/garbage" 2>&1 > /dev/null | tail -n 1)
awk -v n="$lines" -v w="$wage" -v h="$history" -v t="$tenth" -v p="$peak" 'BEGIN {
    printf "%d rows: history %.3f s cpu, wage %.3f s cpu\n", n, h, w
    printf "ratio %.2f (history / wage; the aim is at most 1.50)\n", h / w
    printf "a tenth of the rows: %.3f s cpu, growth %.1f (the aim is at most 12)\n", t, h / t
    printf "100 MB of random bytes: peak %d kB (the aim is under 32768)\n", p
    exit h / w > 1.5 || h / t > 12 || p >= 32768
}'
