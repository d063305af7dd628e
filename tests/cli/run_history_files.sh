#!/usr/bin/env bash
# vesmira-calc history reading a FILE: a regular file, a directory, a FIFO
# nobody writes to (read as empty, never waited on) and a device of endless
# bytes (stopped at the longest line). Each case checks the exit status,
# standard output and standard error.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
totals_only=$'合计\t\t\t\t\t\t\t\t0.00\t0.00\t0.00\t\t\t'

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
check regular_file 0 $'2008-03-01\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t\t\t\n合计\t\t\t\t\t\t\t\t75.00\t0.00\t75.00\t\t\t' "" wages.tsv
mkdir folder
check directory 1 "" "vesmira-calc: cannot read 'folder': Is a directory" folder
mkfifo fifo
check fifo_without_writer 0 "$totals_only" "" fifo
check endless_device 1 "" "vesmira-calc: line 1: longer than 1048576 bytes" /dev/zero
check options_after_file 0 $'2008-03-01\twage\t3000.00\t2008-03-01\t4800.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\n'"$totals_only" "" wages.tsv --foreigner
check two_files 2 "" $'vesmira-calc: history takes [--foreigner] [--settle DATE] [--from-january] [--bonus-combined] [--cap-fee] [--csv] [FILE]\nTry \'vesmira-calc --help\' for more information.' wages.tsv wages.tsv
exit $failed
