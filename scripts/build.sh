#!/usr/bin/env bash
# Configures and builds the suite into build/ (programs and a fresh database in build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
bash scripts/nutrients.sh build/bin/Pantrova.mdb build/bin/pantrova-nutrients
