#!/usr/bin/env bash
# Installs what is missing, then builds the Debian package wordlark_<version>_amd64.deb
# into build-package/. Install it with: sudo apt-get install ./build-package/wordlark_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
dir="$root/build-package"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DWORDLARK_TESTS=OFF -DWORDLARK_BENCH=OFF
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
ls "$dir"/wordlark_*.deb
