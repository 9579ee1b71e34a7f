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
# Packages left by earlier builds go: build/ holds this one alone.
rm -f build/velqorandis_*.deb
(cd build && cpack -G DEB > /dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
package=build/velqorandis_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { echo "package: CPack made no $package" >&2; exit 1; }
echo "$package"
# lintian runs as an ordinary user where it can (it refuses nothing as root, but warns).
lintian --fail-on error --info "$package"
