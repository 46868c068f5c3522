#!/usr/bin/env bash
# Sets up and builds the game, then starts it from the folder that holds zelvdata/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh
exec build/ecrans/zelvik
