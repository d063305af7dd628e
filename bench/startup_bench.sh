#!/usr/bin/env bash
# Start-up of the window against the least a Qt 6 window costs: the time from
# exec to the mapped window and to its first paint, watched through X events,
# and the peak resident memory after a second of rest. Runs on a private X
# server; the programs take turns round by round, so a slow moment of the
# machine falls on all of them alike. Prints the medians and the ratios.
#
#   bash bench/startup_bench.sh [ROUNDS]     (default 10)
#
# Builds a release build into build/rel. Variants of the window: the sample
# calc.ini, an empty one and one of 100,000 lines, each beside a copy of the
# program, since the formula list is read from the program's folder, and of
# the wage history window's module, which the program opens from there only
# when that window is first asked for.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev \
    fonts-arphic-uming fonts-noto-cjk libbenchmark-dev \
    xvfb libx11-dev libxdamage-dev
rounds=${1:-10}

cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DVESMIRA_TESTS=OFF -DVESMIRA_BENCH=ON > /dev/null
cmake --build build/rel -j2 --target vesmira startup_watch floor_window > /dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    set +e
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for variant in sample empty large; do
    mkdir -p "$work/$variant"
    cp build/rel/app/vesmira build/rel/app/libvesmira_history.so "$work/$variant/"
done
cp resources/calc.ini "$work/sample/calc.ini"
: > "$work/empty/calc.ini"
# Formulas like the sample's, each with a label of its own.
awk 'BEGIN { for (i = 1; i <= 100000; ++i) printf "A*%d.%02d+B=公式第%d条\n", i % 97, i % 100, i }' \
    > "$work/large/calc.ini"

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

watch=build/rel/bench/startup_watch
declare -A command=(
    [floor]=build/rel/bench/floor_window
    [sample]=$work/sample/vesmira
    [empty]=$work/empty/vesmira
    [large]=$work/large/vesmira
)
order=(floor sample empty large)

# One round unmeasured, so every file is in the page cache.
for name in "${order[@]}"; do "$watch" "${command[$name]}" > /dev/null 2>&1; done
for round in $(seq "$rounds"); do
    for name in "${order[@]}"; do
        "$watch" "${command[$name]}" 2> /dev/null >> "$work/$name.txt"
    done
    echo -n "." >&2
done
echo >&2

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A map paint hwm cpu
for name in "${order[@]}"; do
    cpu[$name]=$(cut -d ' ' -f 4 "$work/$name.txt" | median)
    map[$name]=$(cut -d ' ' -f 1 "$work/$name.txt" | median)
    paint[$name]=$(cut -d ' ' -f 2 "$work/$name.txt" | median)
    hwm[$name]=$(cut -d ' ' -f 3 "$work/$name.txt" | median)
done

echo "Medians of $rounds interleaved runs (ms from exec; processor time of the program up to its first"
echo "paint; peak resident memory after 1 s at rest):"
printf '%-34s %10s %12s %12s %10s\n' "" "mapped" "first paint" "cpu to paint" "VmHWM"
label() {
    case $1 in
        floor) echo "minimal Qt window (one CJK label)" ;;
        sample) echo "vesmira, sample calc.ini" ;;
        empty) echo "vesmira, empty calc.ini" ;;
        large) echo "vesmira, 100,000-line calc.ini" ;;
    esac
}
for name in "${order[@]}"; do
    printf '%-34s %8.1f ms %9.1f ms %9.1f ms %7.1f MB\n' "$(label "$name")" "${map[$name]}" "${paint[$name]}" \
        "${cpu[$name]}" "$(awk -v k="${hwm[$name]}" 'BEGIN { print k / 1024 }')"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
echo "vesmira (sample calc.ini) against the minimal window:"
echo "  time to the mapped window  $(ratio "${map[sample]}" "${map[floor]}") (target: none)"
echo "  time to the first paint    $(ratio "${paint[sample]}" "${paint[floor]}") (target: 1.10 or less)"
echo "  processor time to paint    $(ratio "${cpu[sample]}" "${cpu[floor]}")"
echo "  peak resident memory       $(ratio "${hwm[sample]}" "${hwm[floor]}") (target: 1.20 or less)"
echo "100,000-line calc.ini against an empty one, first paint: $(awk -v a="${paint[large]}" \
    -v b="${paint[empty]}" 'BEGIN { printf "%+.1f ms", a - b }') (target: under 50 ms), processor time $(awk \
    -v a="${cpu[large]}" -v b="${cpu[empty]}" 'BEGIN { printf "%+.1f ms", a - b }')"
