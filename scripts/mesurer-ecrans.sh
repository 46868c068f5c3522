#!/usr/bin/env bash
# Runs the screens' measuring tool on a real X server under a window manager (Xvfb and openbox,
# as a desktop would show the game), from the repository's root where zelvdata/ lies.
# Usage: scripts/mesurer-ecrans.sh [DOSSIER_DE_CONSTRUCTION] [ARGUMENTS DE zelvik-mesures...]
#   scripts/mesurer-ecrans.sh build --demarrage 25    start-up against the least Qt window
#   scripts/mesurer-ecrans.sh build --horloge 1000    the game clock's regularity
set -euo pipefail
cd "$(dirname "$0")/.."
construction="${1:-build}"
shift || true
outil="$(realpath "$construction/ecrans/zelvik-mesures")"
[ -x "$outil" ] || { echo "no $outil: build the game first" >&2; exit 1; }

. scripts/bureau-xvfb.sh
preparer_travail "" "" ""
demarrer_bureau 1024x768 "$travail" || exit 1

export XDG_RUNTIME_DIR="$travail"
chmod 700 "$travail"
QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$outil" "$@"
