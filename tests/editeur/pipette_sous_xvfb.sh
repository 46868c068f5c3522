#!/usr/bin/env bash
# Taking the piece under the cursor on a real desktop (openbox), which keeps Alt+click for moving
# windows: on a 1366×768 screen the editor comes up maximised with its whole grid in sight; the
# middle button takes the player's start, which a left click then moves; the eyedropper (I)
# takes a gift and gives the hand back to the brush, which puts another gift; saved, the file
# holds both changes.
# Usage: pipette_sous_xvfb.sh EDITEUR DOSSIER_DES_DONNEES [CAPTURE.png]
set -euo pipefail
capture="${3:-}"
. "$(dirname "$(realpath "$0")")/bureau_editeur.sh"
exiger_bureau od
lancer_editeur 1366x768
niveaux="$travail/jeu/zelvdata/Niveaux.Dat"

attendre 200 presente '"Niveaux.Dat — Éditeur de niveaux Zelvik"' ||
    echouer "no window named after the file"
sleep 1
[ -z "$capture" ] || import -window root "$capture"

# The frame around the 20 × 12 visible cells gives where each cell is, at whatever size the grid
# fits the screen.
read -r gx gy gl gh < <(python3 "$x11_essai" cadre 0 255 255) || echouer "no grid on the screen"
[ "$((gx + gl))" -le 1366 ] && [ "$((gy + gh))" -le 768 ] || echouer "the grid is cut: $gx $gy $gl $gh"
[ "$gl" -gt 400 ] || echouer "the grid is tiny: $gl pixels wide"
cellule() { # visible column and row -> the screen's pixel at the cell's centre
    echo "$((gx + (2 * $1 + 1) * gl / 40)) $((gy + (2 * $2 + 1) * gh / 24))"
}
cliquer() { # column row [button]
    read -r px py < <(cellule "$1" "$2")
    python3 "$x11_essai" clic "$px" "$py" "${3:-1}"
    sleep 0.3
}

# Level 1 of the shipped file: the player starts at (0, 10), gift 2 lies at (12, 2), the top row
# is empty.
octets() { od -An -tu1 -j "$1" -N "$2" "$niveaux" | tr -s ' ' | sed 's/^ //;s/ $//'; }
[ "$(octets 0 2)" = "0 10" ] && [ "$(octets 10 1)" = "6" ] || echouer "not the shipped level 1"

cliquer 0 10 2 # the middle button takes the player's start...
cliquer 5 0    # ...which the brush puts at (5, 0)
attendre 100 presente '"Niveaux.Dat* — Éditeur de niveaux Zelvik"' || echouer "nothing was painted"
python3 "$x11_essai" touches i
sleep 0.2
cliquer 12 2 # the eyedropper takes a gift and hands back to the brush...
cliquer 8 0  # ...which puts one at (8, 0)
python3 "$x11_essai" touches +Control_L s -Control_L
attendre 100 presente '"Niveaux.Dat — Éditeur de niveaux Zelvik"' || echouer "not saved"

[ "$(octets 0 2)" = "5 0" ] || echouer "the player starts at $(octets 0 2), not 5 0"
[ "$(octets 10 1)" = "7" ] || echouer "$(octets 10 1) gifts, not 7"
[ "$(octets 23 2)" = "8 0" ] || echouer "gift 7 at $(octets 23 2), not 8 0"
echo "editor under openbox: middle button and eyedropper take pieces, the brush puts them"
