#!/usr/bin/env bash
# Builds everything with warnings as errors and AddressSanitizer plus
# UndefinedBehaviorSanitizer, checks the formatting, runs every test, builds
# the release configuration with warnings as errors, packages it for Debian
# and checks the package with lintian, then a short fuzzing run.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev fonts-arphic-uming fonts-noto-cjk libgtest-dev libbenchmark-dev \
    clang libclang-rt-14-dev clang-format desktop-file-utils appstream \
    xvfb xdotool xclip x11-apps netpbm libx11-dev libxdamage-dev dpkg-dev help2man lintian poppler-utils \
    libzip-dev libxlsxwriter-dev python3-openpyxl

# The code keeps one format, the checked-in .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVESMIRA_WERROR=ON -DVESMIRA_SANITIZE=ON \
    -DVESMIRA_BENCH=ON > /dev/null
cmake --build build/test -j2
ctest --test-dir build/test --output-on-failure -j2

# The optimiser finds warnings of its own (GCC's -Wrestrict, -Wmaybe-uninitialized): the release
# build compiles everything with warnings as errors too; its programs are not run here. It is also
# the Debian package as the README builds it, checked as Debian checks packages: no error and no
# warning.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVESMIRA_WERROR=ON -DVESMIRA_TESTS=ON -DVESMIRA_BENCH=ON \
    -DCMAKE_INSTALL_PREFIX=/usr > /dev/null
cmake --build build/release -j2
(cd build/release && cpack -G DEB > /dev/null)
lintian --fail-on error,warning build/release/vesmira_*.deb

# libFuzzer needs clang; the fuzz targets run for a bounded time each.
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVESMIRA_FUZZ=ON \
    -DVESMIRA_GUI=OFF -DVESMIRA_TESTS=OFF > /dev/null
cmake --build build/fuzz -j2
ctest --test-dir build/fuzz --output-on-failure
