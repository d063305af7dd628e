#!/usr/bin/env bash
# vesmira-calc history reading a FILE: a regular file, a directory, a FIFO
# (waited on until a writer comes, as cat waits) and a device of endless
# bytes (stopped at the longest line). Each case checks the exit status,
# standard output and standard error.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
totals_only=$'合计\t\t\t\t\t\t\t\t0.00\t0.00\t0.00\t\t\t\t\t\t'

check() {
    local name=$1 status=$2 out=$3 err=$4
    shift 4
    timeout 60 "$tool" history "$@" > out 2> err < /dev/null
    local actual=$?
    if [ "$actual" != "$status" ] || [ "$(cat out)" != "$out" ] || [ "$(cat err)" != "$err" ]; then
        echo "FAIL: $name (status $actual)"
        diff <(echo "$out") out
        diff <(echo "$err") err
        failed=1
    fi
}

printf '2008-03-01\twage\t3000\n' > wages.tsv
check regular_file 0 $'2008-03-01\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t\t\t\t\t\t\n合计\t\t\t\t\t\t\t\t75.00\t0.00\t75.00\t\t\t\t\t\t' "" wages.tsv
mkdir folder
check directory 1 "" "vesmira-calc: cannot read 'folder': Is a directory" folder
mkfifo fifo
# A writer that starts late is read, not taken for empty input.
(sleep 1; timeout 30 sh -c "printf '2008-03-01\\twage\\t3000\\n' > fifo") &
check fifo_late_writer 0 $'2008-03-01\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t\t\t\t\t\t\n合计\t\t\t\t\t\t\t\t75.00\t0.00\t75.00\t\t\t\t\t\t' "" fifo
wait
# Without a writer it waits: still running when stopped.
timeout 1 "$tool" history fifo > out 2> err < /dev/null
if [ $? != 124 ] || [ -s out ] || [ -s err ]; then
    echo "FAIL: fifo_without_writer did not wait"
    failed=1
fi
check endless_device 1 "" "vesmira-calc: line 1: longer than 1048576 bytes" /dev/zero
# Hostile input: control characters are escaped in the message (never
# retitle the terminal), a long field is quoted by its start, a line of 10 MB
# is refused.
printf '2008-03-01\t\033]0;owned\007\t3000\n' > control.tsv
check control_characters 1 $'\n'"$totals_only" "vesmira-calc: line 1: kind '\\x1b]0;owned\\x07' is not wage, 工资, bonus, 年终奖, hire, 入职, labour, 劳务报酬, author, 稿酬, royalty or 特许权使用费" control.tsv
ones=$(printf '1%.0s' {1..3000})
printf '2008-03-01\twage\t%s\n' "$ones" > long_field.tsv
check long_field 1 $'\n'"$totals_only" "vesmira-calc: line 1: amount '${ones:0:80}'... is not a number" long_field.tsv
{ printf '2008-03-01\twage\t'; head -c 10000000 /dev/zero | tr '\0' 9; printf '\n'; } > long_line.tsv
check ten_megabyte_line 1 "" "vesmira-calc: line 1: longer than 1048576 bytes" long_line.tsv
check options_after_file 0 $'2008-03-01\twage\t3000.00\t2008-03-01\t4800.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t\n'"$totals_only" "" wages.tsv --foreigner
check two_files 2 "" $'vesmira-calc: history takes [--foreigner] [--settle DATE] [--demand DATE] [--from-january] [--bonus-combined] [--cap-fee] [--fee-from-deadline] [--no-low-income-rule] [--non-resident] [--agent] [--intern] [--csv] [FILE]\nTry \'vesmira-calc --help\' for more information.' wages.tsv wages.tsv
exit $failed
