#!/usr/bin/env bash
# vesmira-calc where reading or writing fails, where the reader goes away,
# on a payroll beyond the window's 32-bit total, and fed one line at a time:
# each case runs the real program with real files, pipes, FIFOs and devices,
# and checks its exit status, standard output and standard error.
set -u
export tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# check NAME STATUS STDOUT STDERR SCRIPT: runs SCRIPT in bash (with $tool set)
# under a time limit and compares. STDOUT and STDERR are exact texts without
# their last line end.
check() {
    local name=$1 status=$2 out=$3 err=$4 script=$5
    timeout 60 bash -c "$script" > "$work/out" 2> "$work/err"
    local actual_status=$?
    local actual_out actual_err
    actual_out=$(cat "$work/out")
    actual_err=$(cat "$work/err")
    if [ "$actual_status" != "$status" ] || [ "$actual_out" != "$out" ] || [ "$actual_err" != "$err" ]; then
        echo "FAIL: $name"
        echo "  status $actual_status, expected $status"
        diff <(echo "$out") <(echo "$actual_out") | sed 's/^/  stdout /'
        diff <(echo "$err") <(echo "$actual_err") | sed 's/^/  stderr /'
        failed=1
    fi
}

full="vesmira-calc: cannot write standard output: No space left on device"
closed="vesmira-calc: cannot write standard output: Bad file descriptor"
folder="vesmira-calc: cannot read standard input: Is a directory"

# A full disk: every command that writes says so.
check eval_full_disk 1 "" "$full" '"$tool" eval 1+1 > /dev/full'
check eval_stdin_full_disk 1 "" "$full" 'printf "1+1\n2+2\n" | "$tool" eval > /dev/full'
check wage_full_disk 1 "" "$full" '"$tool" wage 5000 > /dev/full'
check wage_stdin_full_disk 1 "" "$full" 'printf "5000\n" | "$tool" wage > /dev/full'
check latefee_full_disk 1 "" "$full" '"$tool" latefee 1000 2008-01-01 2008-01-31 > /dev/full'
check deposit_stdin_full_disk 1 "" "$full" 'printf "10000\t2008-01-01\t2008-03-31\n" | "$tool" deposit > /dev/full'
check convert_full_disk 1 "" "$full" '"$tool" convert A*2 3 > /dev/full'
check help_full_disk 1 "" "$full" '"$tool" --help > /dev/full'
check version_full_disk 1 "" "$full" '"$tool" --version > /dev/full'
# A batch larger than one block fails at its first write too.
check eval_batch_full_disk 1 "" "$full" 'yes 1+1 | head -100000 | "$tool" eval > /dev/full'

# A closed standard output.
check eval_closed_output 1 "" "$closed" '"$tool" eval 1+1 >&-'
check wage_closed_output 1 "" "$closed" 'printf "5000\n" | "$tool" wage >&-'
check version_closed_output 1 "" "$closed" '"$tool" --version >&-'

# A folder as standard input: nothing is computed, no total is printed.
check eval_folder_input 1 "" "$folder" '"$tool" eval < /'
check wage_folder_input 1 "" "$folder" '"$tool" wage < /'
check latefee_folder_input 1 "" "$folder" '"$tool" latefee < /'
check eval_closed_input 1 "" "vesmira-calc: cannot read standard input: Bad file descriptor" '"$tool" eval <&-'

# A reader that stops early ends the program quietly, through SIGPIPE (status
# 128 + 13), also when SIGPIPE was ignored by whoever started it.
yes 1+1 | head -200000 > sums.in
yes 5000 | head -200000 > amounts.in
check eval_reader_stops 141 "2" "" '"$tool" eval < sums.in | head -1; exit ${PIPESTATUS[0]}'
check wage_reader_stops 141 "5000	0.15	125	325.00" "" '"$tool" wage < amounts.in | head -1; exit ${PIPESTATUS[0]}'
check reader_stops_sigpipe_ignored 141 "2" "" \
    'trap "" PIPE; "$tool" eval < sums.in | head -1; exit ${PIPESTATUS[0]}'

# Endless input without a line end stops at the line length limit.
check eval_endless_line 1 "" "vesmira-calc: line 1: longer than 1048576 bytes" '"$tool" eval < /dev/zero'
check wage_long_line 1 "5000	0.15	125	325.00" "vesmira-calc: line 2: longer than 1048576 bytes" \
    '{ echo 5000; head -c 2000000 /dev/zero | tr "\0" 1; } | "$tool" wage'

# A line of exactly the limit is taken whole.
head -c 1048576 /dev/zero | tr '\0' x > longest.in
"$tool" wage < longest.in > longest.out 2> longest.err
longest_status=$?
if [ "$longest_status" != 0 ] || [ -s longest.err ] ||
    [ "$(head -n 1 longest.out)" != "$(cat longest.in)	0.00	0	0.00" ] ||
    [ "$(tail -n 1 longest.out)" != "累计应纳税额为：0" ]; then
    echo "FAIL: wage_longest_line (status $longest_status)"
    head -c 200 longest.err
    failed=1
fi

# 70,000 rows of 5000: the window's 32-bit total would stop at 21474836.47;
# here every row is printed and the total is 70000 x 325.
yes 5000 | head -70000 | "$tool" wage > payroll.out 2> payroll.err
payroll_status=$?
rows=$(grep -c -x '5000	0.15	125	325.00' payroll.out)
if [ "$payroll_status" != 0 ] || [ -s payroll.err ] || [ "$(wc -l < payroll.out)" != 70001 ] ||
    [ "$rows" != 70000 ] || [ "$(tail -n 1 payroll.out)" != "累计应纳税额为：22750000" ]; then
    echo "FAIL: wage_payroll_70000_rows (status $payroll_status, $rows rows, last: $(tail -n 1 payroll.out))"
    cat payroll.err
    failed=1
fi

# Standard output and error as one file: each message right after the row it
# is about, though both are held and written in blocks.
check messages_among_rows 1 "$(printf '\nvesmira-calc: line 1: expected TAX DUE_DATE PAID_DATE separated by tabs\n30\t15\t1015\n\nvesmira-calc: line 3: expected TAX DUE_DATE PAID_DATE separated by tabs')" "" \
    'printf "\n1000\t2008-01-01\t2008-01-31\n\n" | "$tool" latefee 2>&1'

# 100,000 refused lines: their empty rows and their messages go out in blocks,
# not in two writes per line. The kernel counts the program's write calls
# (/proc/PID/io), read while it waits for more input with everything written.
refused_lines=100000
rm -f to
mkfifo to
"$tool" latefee < to > refused.out 2> refused.err &
refusing=$!
exec 3> to
head -c "$refused_lines" /dev/zero | tr '\0' '\n' >&3
for ((i = 0; i < 600; i++)); do
    [ "$(wc -l < refused.err)" = "$refused_lines" ] && break
    sleep 0.1
done
writes=$(awk '$1 == "syscw:" { print $2 }' "/proc/$refusing/io")
exec 3>&-
wait "$refusing"
refused_status=$?
if [ "$refused_status" != 1 ] || [ "$(wc -l < refused.out)" != "$refused_lines" ] ||
    [ "$(tail -n 1 refused.err)" != "vesmira-calc: line $refused_lines: expected TAX DUE_DATE PAID_DATE separated by tabs" ] ||
    [ -z "$writes" ] || [ "$writes" -gt 1000 ]; then
    echo "FAIL: refused_lines_in_blocks (status $refused_status, ${writes:-unknown} writes for $refused_lines lines)"
    failed=1
fi

# A program that writes one line at a time into a FIFO gets each answer
# before it writes the next, from both commands.
converse() {
    local command=$1
    shift
    rm -f to from
    mkfifo to from
    "$tool" "$command" < to > from 2> /dev/null &
    local child=$!
    exec 3> to 4< from
    local question answer expected ok=1
    while [ $# -gt 0 ]; do
        question=$1 expected=$2
        shift 2
        printf '%s\n' "$question" >&3
        if ! IFS= read -r -t 10 answer <&4 || [ "$answer" != "$expected" ]; then
            echo "FAIL: ${command}_one_line_at_a_time: '$question' gave '${answer:-nothing within 10 s}', expected '$expected'"
            ok=0
            break
        fi
    done
    exec 3>&- 4<&-
    wait "$child"
    [ "$ok" = 1 ] || failed=1
}
converse eval "1+1" "2" "2*3" "6" "10/4" "2.5"
converse wage "5000" "5000	0.15	125	325.00" "4000+1000" "5000	0.15	125	325.00"
converse latefee "1000	2008-01-01	2008-01-31" "30	15	1015" "	2008-01-01	2008-01-31" "30		"
converse deposit "10000	2008-01-01	2008-03-31" "90	18.00	0.90	10017.10" "1	2008-02-24	2008-02-23" "			"
converse convert "A*B	3	4" "12" "A\\2	4" "公式有错误"

exit $failed
