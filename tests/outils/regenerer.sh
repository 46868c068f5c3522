#!/usr/bin/env bash
# Regenerates the data into a fresh folder and compares every file with the committed one:
# the shipped data must be exactly what its sources give.
# Usage: regenerer.sh SOURCE zelvik-images zelvik-sons zelvik-niveaux-compiler
set -euo pipefail
source="$1"
temp="$(mktemp -d)"
trap 'rm -rf "$temp"' EXIT
"$2" "$temp"
"$3" "$temp"
"$4" "$source/donnees/niveaux" "$temp/zelvdata/Niveaux.Dat"
"$4" "$source/donnees/decouverte" "$temp/zelvdata/Decouverte.zelvik"
ecarts=0
while IFS= read -r -d '' fichier; do
    relatif="${fichier#"$temp"/}"
    if ! cmp -s "$fichier" "$source/$relatif"; then
        echo "différent ou absent du dépôt : $relatif"
        ecarts=1
    fi
done < <(find "$temp" -type f -print0)
exit "$ecarts"
