#!/usr/bin/env bash
# Builds Cradix with its tests and runs every test headless, as many at once as there are cores
# (each test process has its own temporary, home and XDG folders).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_missing_packages "${CRADIX_PACKAGES[@]}" "${CRADIX_TEST_PACKAGES[@]}" "${CRADIX_PACKAGING_PACKAGES[@]}"
CRADIX_CONFIGURE_OPTIONS=(-DBUILD_TESTING=ON)
build_cradix
ctest --test-dir "$CRADIX_BUILD" --output-on-failure --timeout 900 --parallel "$(nproc)" "$@"
