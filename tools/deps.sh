#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its benchmarks
# need; only what is missing, so a second run does nothing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev
  firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev
  fonts-liberation2 libcurl4-openssl-dev
  poppler-utils xvfb xauth appstream desktop-file-utils
  python3 python3-aiosmtpd openssl
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Kuruluyor: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The server package starts a system-wide Firebird where it can; the program
# and its tests need none of it (the tests start their own on loopback).
