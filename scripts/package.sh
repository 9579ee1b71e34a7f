#!/usr/bin/env bash
# Builds the Debian package (velqorandis_VERSION_ARCH.deb in build/) with
# CPack and checks it with lintian, which must report no error. Builds in
# build/ through the preset VELQORANDIS_PRESET names (default).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${VELQORANDIS_PRESET:-default}
./scripts/install-deps.sh
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset"
(cd build && cpack -G DEB > /dev/null)
package=$(ls build/velqorandis_*.deb)
echo "$package"
# lintian runs as an ordinary user where it can (it refuses nothing as root, but warns).
lintian --fail-on error --info "$package"
