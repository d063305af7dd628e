#!/usr/bin/env bash
# Runs every example of the vesmira-calc manual page (the help2man include
# file) and compares its standard output with the lines shown under it. An
# example is a line "$ command" inside .nf/.fi; roff's \- and \\ are read
# as - and \.
set -u
tool_dir=$1
examples=$2
export PATH="$tool_dir:$PATH"
failed=0
count=0
command=""
expected=""

check() {
    [ -n "$command" ] || return 0
    count=$((count + 1))
    local actual
    actual=$(bash -c "$command" 2>/dev/null)
    if [ "$actual" != "${expected%$'\n'}" ]; then
        echo "FAIL: $command"
        diff <(printf '%s\n' "${expected%$'\n'}") <(printf '%s\n' "$actual")
        failed=1
    fi
    command=""
    expected=""
}

in_block=0
while IFS= read -r line; do
    line=$(printf '%s' "$line" | sed -e 's/\\-/-/g' -e 's/\\\\/\\/g')
    case $line in
    .nf) in_block=1 ;;
    .fi) check; in_block=0 ;;
    '$ '*) [ $in_block -eq 1 ] && { check; command=${line#\$ }; } ;;
    *) [ $in_block -eq 1 ] && [ -n "$command" ] && expected+="$line"$'\n' ;;
    esac
done < "$examples"
check
if [ $count -eq 0 ]; then
    echo "no examples found in $examples"
    exit 1
fi
exit $failed
