#!/usr/bin/env bash
# Regenerates the game's data from its sources: pictures, sounds and the level file, into the
# given folder (the repository by default). The same sources always
# give the same bytes.
# Usage: scripts/generer-donnees.sh [DOSSIER] [DOSSIER_DE_CONSTRUCTION]
set -euo pipefail
cd "$(dirname "$0")/.."
racine="$(pwd)"
cible="${1:-$racine}"
construction="${2:-$racine/build-donnees}"
if [ ! -f "$construction/build.ninja" ] && [ ! -f "$construction/Makefile" ]; then
    cmake -S "$racine" -B "$construction" -G Ninja -DZELVIK_ECRANS=OFF >/dev/null
fi
cmake --build "$construction" -j4 --target zelvik-images zelvik-sons zelvik-niveaux-compiler
mkdir -p "$cible/zelvdata"
"$construction/tools/images/zelvik-images" "$cible"
"$construction/tools/sons/zelvik-sons" "$cible"
"$construction/tools/niveaux/zelvik-niveaux-compiler" "$racine/donnees/niveaux" "$cible/zelvdata/Niveaux.Dat"
