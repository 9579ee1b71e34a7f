#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The build
# goes into build/ through the preset VELQORANDIS_PRESET names: default, or
# ci (warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${VELQORANDIS_PRESET:-default}
./scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
