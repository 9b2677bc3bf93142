#!/usr/bin/env bash
# Builds the suite and starts larderly from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/larderly "$@"
