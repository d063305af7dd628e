#!/usr/bin/env bash
# Runs vesmira-calc on every case of a folder and compares with the golden
# output. A case NAME has NAME.args (one argument per line, may be empty),
# optionally NAME.in (standard input), NAME.out (exact standard output),
# NAME.err (exact standard error, checked only when the file exists) and
# NAME.status (exit status, 0 when missing) and NAME.env (VAR=VALUE lines
# added to the environment, such as a Chinese locale).
set -u
tool=$1
dir=$2
failed=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for args_file in "$dir"/*.args; do
    name=${args_file%.args}
    mapfile -t args < "$args_file"
    input=/dev/null
    [ -f "$name.in" ] && input=$name.in
    environment=()
    [ -f "$name.env" ] && mapfile -t environment < "$name.env"
    actual=$(env "${environment[@]}" "$tool" "${args[@]}" < "$input" 2> "$errors"; echo "status $?")
    expected=$(cat "$name.out" 2>/dev/null; echo "status $(cat "$name.status" 2>/dev/null || echo 0)")
    if [ -f "$name.err" ]; then
        actual+=$'\nstderr:\n'$(cat "$errors")
        expected+=$'\nstderr:\n'$(cat "$name.err")
    fi
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $(basename "$name")"
        diff <(echo "$expected") <(echo "$actual")
        cat "$errors"
        failed=1
    fi
done
exit $failed
