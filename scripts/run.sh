#!/usr/bin/env bash
# Builds Vesmira (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev fonts-arphic-uming fonts-noto-cjk \
    libzip-dev libxlsxwriter-dev
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVESMIRA_TESTS=OFF > /dev/null
cmake --build build/release -j2
exec build/release/app/vesmira "$@"
