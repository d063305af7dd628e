#!/usr/bin/env bash
# vesmira-calc against awk on a batch of a million lines: `wage` on plain
# amounts against an awk script with the same nine brackets, `eval` on
# "a op b" lines against an awk script computing the same operations, and
# `latefee` on a million empty lines, each refused with an empty row and a
# message, against awk printing the same. It
# generates the input, runs each side several times, checks that both print
# the same rows, and prints the ratio of the best times (below 1: vesmira-calc
# is faster). A benchmark to run by hand on a release build, not a test:
#
#   cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DVESMIRA_TESTS=OFF
#   cmake --build build/rel -j2 --target vesmira-calc
#   bash bench/batch_vs_awk.sh [build/rel/cli/vesmira-calc] [LINES] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/rel/cli/vesmira-calc}
lines=${2:-1000000}
runs=${3:-10}
awk_program=$(command -v mawk || command -v awk)
[ -x "$tool" ] || { echo "no vesmira-calc at $tool: build it first (see the top of $0)" >&2; exit 1; }
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Amounts from 0 to 120000 yuan, one in ten with cents; operands from 1 to
# 99999 and 1 to 999, so that no value needs the exponent form.
"$awk_program" -v n="$lines" 'BEGIN {
    srand(2008)
    for (i = 0; i < n; i++) {
        a = int(rand() * 120000)
        if (i % 10 == 0) printf "%d.%02d\n", a, int(rand() * 100); else print a
    }
}' > "$work/amounts"
"$awk_program" -v n="$lines" 'BEGIN {
    srand(2009)
    split("+ - * /", ops, " ")
    for (i = 0; i < n; i++) print int(rand() * 99999) + 1 ops[int(rand() * 4) + 1] int(rand() * 999) + 1
}' > "$work/expressions"

head -c "$lines" /dev/zero | tr '\0' '\n' > "$work/line_ends"

# The wages page's rule: taxable = amount - 2000, the bracket's rate and quick
# deduction, the tax to cents, a halfway case judged on the tax's 15
# significant digits and sent to the even cent; the total in cents, written
# without trailing zeros.
cat > "$work/wage.awk" <<'AWK'
function money(x,    s, point, whole, decimals, rest, c) {
    c = x * 100 - int(x * 100)
    if (c < 0.499 || c > 0.501) return sprintf("%.2f", x)  # far from halfway
    s = sprintf("%.15g", x)
    point = index(s, ".")
    if (point == 0) return s ".00"
    whole = substr(s, 1, point - 1)
    decimals = substr(s, point + 1) "00"
    rest = substr(decimals, 3)
    c = whole * 100 + substr(decimals, 1, 2)
    if (rest ~ /^50*$/) c += c % 2
    else if (substr(rest, 1, 1) >= "5") c++
    return sprintf("%d.%02d", int(c / 100), c % 100)
}
{
    t = $1 - 2000
    if (t <= 0) { print $1 "\t0.00\t0\t0.00"; next }
    if (t <= 500) { r = 0.05; q = 0 }
    else if (t <= 2000) { r = 0.10; q = 25 }
    else if (t <= 5000) { r = 0.15; q = 125 }
    else if (t <= 20000) { r = 0.20; q = 375 }
    else if (t <= 40000) { r = 0.25; q = 1375 }
    else if (t <= 60000) { r = 0.30; q = 3375 }
    else if (t <= 80000) { r = 0.35; q = 6375 }
    else if (t <= 100000) { r = 0.40; q = 10375 }
    else { r = 0.45; q = 15375 }
    tax = money(t * r - q)
    cents += int(tax * 100 + 0.5)
    printf "%s\t%.2f\t%d\t%s\n", $1, r, q, tax
}
END {
    if (cents % 100 == 0) s = sprintf("%d", cents / 100)
    else if (cents % 10 == 0) s = sprintf("%.1f", cents / 100)
    else s = sprintf("%.2f", cents / 100)
    print "累计应纳税额为：" s
}
AWK

# a op b with the evaluator's way of writing a value: 15 significant digits
# and no 0 before the point.
cat > "$work/eval.awk" <<'AWK'
{
    match($0, /[-+*\/]/)
    a = substr($0, 1, RSTART - 1); op = substr($0, RSTART, 1); b = substr($0, RSTART + 1)
    if (op == "+") v = a + b; else if (op == "-") v = a - b; else if (op == "*") v = a * b; else v = a / b
    s = sprintf("%.15g", v)
    sub(/^0\./, ".", s)
    sub(/^-0\./, "-.", s)
    print s
}
AWK

cat > "$work/refused.awk" <<'AWK'
{
    print ""
    print "vesmira-calc: line " NR ": expected TAX DUE_DATE PAID_DATE separated by tabs" > "/dev/stderr"
}
AWK

# One run of a command: "wall cpu" in seconds, cpu being user plus system
# time, which other work on a shared machine disturbs less than wall time.
timed() {
    local TIMEFORMAT="%R %U %S" wall user sys
    read -r wall user sys < <({ time "$@" 2> /dev/null; } 2>&1)
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

run_ours() { "$tool" "$1" < "$2" > "$3"; }
run_awk() { "$awk_program" -f "$1" < "$2" > "$3"; }

# The two sides take turns, so that both meet the same load, and the best
# wall and cpu times of each side count.
compare() {
    local name=$1 input=$2 script=$3
    local ours="" theirs="" i
    for ((i = 0; i < runs; i++)); do
        ours+=$(timed run_ours "$name" "$input" "$work/$name.ours")$'\n'
        theirs+=$(timed run_awk "$script" "$input" "$work/$name.theirs")$'\n'
    done
    ours=$(best "$ours")
    theirs=$(best "$theirs")
    if ! cmp -s "$work/$name.ours" "$work/$name.theirs"; then
        echo "$name: the rows differ from awk's:" >&2
        diff "$work/$name.ours" "$work/$name.theirs" | head -5 >&2
        exit 1
    fi
    awk -v n="$name" -v lines="$lines" -v ours="$ours" -v theirs="$theirs" -v awkname="$(basename "$awk_program")" '
        BEGIN {
            split(ours, a, " "); split(theirs, b, " ")
            printf "%-7s %d lines, best of '"$runs"': vesmira-calc %.3f s wall, %.3f s cpu; %s %.3f s wall, %.3f s cpu\n",
                n, lines, a[1], a[2], awkname, b[1], b[2]
            printf "%-7s ratio %.2f (cpu), %.2f (wall)\n", n, a[2] / b[2], a[1] / b[1]
        }'
}

# The least wall and the least cpu time of lines "wall cpu".
best() {
    awk 'NF == 2 { if (n++ == 0 || $1 < w) w = $1; if (n == 1 || $2 < c) c = $2 } END { print w, c }' <<< "$1"
}

compare wage "$work/amounts" "$work/wage.awk"
compare eval "$work/expressions" "$work/eval.awk"
compare latefee "$work/line_ends" "$work/refused.awk"
