#!/usr/bin/env bash
# Two editors on a real X server under openbox, on two copies of the shipped level file: the
# keyboard alone selects an area of level 1 in the first (arrows to the corner, Shift+arrows),
# Ctrl+C copies it to the X clipboard, the second pastes it with Ctrl+V at its cursor and saves;
# the saved level holds the area's cells and its gift at the new place.
# Usage: editeur_presse_papiers_xvfb.sh EDITEUR AFFICHER DOSSIER_DES_DONNEES [CAPTURE.png]
set -euo pipefail
editeur="$(realpath "$1")"
afficher="$(realpath "$2")"
donnees="$(realpath "$3")"
capture="${4:-}"
x11_essai="$donnees/tests/ecrans/x11_essai.py"

. "$(dirname "$(realpath "$0")")/../../scripts/bureau-xvfb.sh"
exiger_bureau
exiger_niveaux "$donnees"

programmes=()
preparer_travail "editors'" "*.log" "" programmes
export XDG_CONFIG_HOME="$travail/config"
touches() { python3 "$x11_essai" touches "$@"; }
# n presses of one key.
repeter() {
    local n="$1" touche="$2" liste=()
    for _ in $(seq "$n"); do liste+=("$touche"); done
    touches "${liste[@]}"
}

lancer_bureau 1280x1024
mkdir -p "$travail/jeu"
cp -r "$donnees/zelvdata" "$travail/jeu/"
cp "$donnees/zelvdata/Niveaux.Dat" "$travail/a.Dat"
cp "$donnees/zelvdata/Niveaux.Dat" "$travail/b.Dat"

# One editor at a time in front: each takes the grid's focus with the eyedropper's click in the
# middle of its window (it only picks), then the arrows go to the stored grid's corner.
ouvrir() {
    local nom="$1"
    (cd "$travail/jeu" && QT_QPA_PLATFORM=xcb exec "$editeur" "$travail/$nom") \
        >"$travail/$nom.log" 2>&1 &
    programmes+=($!)
    attendre 200 presente "\"$nom — Éditeur de niveaux Zelvik\"" || echouer "no window for $nom"
    sleep 1
    local id x y l h
    id="$(fenetre "\"$nom — Éditeur de niveaux Zelvik\"")"
    read -r x y l h < <(xwininfo -id "$id" |
        sed -n -e 's/.*Absolute upper-left [XY]: *//p' -e 's/.*Width: *//p' -e 's/.*Height: *//p' |
        tr '\n' ' '; echo)
    touches i
    python3 "$x11_essai" clic "$((x + l / 2))" "$((y + h / 3))"
    repeter 25 Left
    repeter 15 Up
}

# The first: the area of cells (0, 0) to (4, 2), the gift of (1, 2) in it.
ouvrir a.Dat
touches Right Down
touches +Shift_L Right Right Right Right Down Down -Shift_L
touches +Control_L c -Control_L
sleep 0.3

# The second: pasted at (10, 5), saved.
ouvrir b.Dat
repeter 11 Right
repeter 6 Down
touches +Control_L v -Control_L
attendre 100 presente '"b.Dat* — Éditeur de niveaux Zelvik"' || echouer "the paste changed nothing"
[ -z "$capture" ] || import -window root "$capture"
touches +Control_L s -Control_L
attendre 100 presente '"b.Dat — Éditeur de niveaux Zelvik"' || echouer "the save did not happen"

# Rows 0..2 of the first, columns 0..4, are rows 5..7 of the second, columns 10..14.
lignes() { "$afficher" "$1" 1 | sed -n '/^plan$/,$p' | sed -n "$2,$3p" | cut -c"$4-$5"; }
attendu="$(lignes "$travail/a.Dat" 3 5 2 6)"
obtenu="$(lignes "$travail/b.Dat" 8 10 12 16)"
[ "$attendu" = "$obtenu" ] || echouer "pasted cells differ: expected
$attendu
got
$obtenu"
"$afficher" "$travail/b.Dat" 1 | grep -qx "cadeau 11 7" || echouer "the gift did not come along"
echo "editors under X: an area copied from one and pasted into the other with its gift"
