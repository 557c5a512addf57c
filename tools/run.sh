#!/usr/bin/env bash
# Installs what is missing, builds, creates a demo database on first use
# (DATA/EVLENME.GDB beside the program's working folder) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
if [ ! -f DATA/EVLENME.GDB ]; then
  ./build/src/evlendirme --create-database DATA --demo-records 40
fi
exec ./build/src/evlendirme "$@"
