#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/evlendirme_VERSION_amd64.deb (install it with
# `sudo apt-get install ./build/evlendirme_VERSION_amd64.deb`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
cd build
cpack -G DEB
ls -1 "$PWD"/evlendirme_*_amd64.deb
