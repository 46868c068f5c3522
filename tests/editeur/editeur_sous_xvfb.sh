#!/usr/bin/env bash
# The editor on a real X server under a window manager (openbox), on a copy of the shipped level
# file: its window comes up named after the file, showing level 1 with the game's pictures; a
# click paints (the caption takes its star); closing then asks « Enregistrer / Ne pas enregistrer
# / Annuler », Escape keeps the window; undone, the window closes without a word and the file is
# as it was.
# Usage: editeur_sous_xvfb.sh EDITEUR DOSSIER_DES_DONNEES [CAPTURE.png]
set -euo pipefail
capture="${3:-}"
. "$(dirname "$(realpath "$0")")/bureau_editeur.sh"
exiger_bureau cmp
lancer_editeur 1600x900

attendre 200 presente '"Niveaux.Dat — Éditeur de niveaux Zelvik"' ||
    echouer "no window named after the file: $(xwininfo -root -tree | grep -F Zelvik)"
id="$(fenetre '"Niveaux.Dat — Éditeur de niveaux Zelvik"')"
sleep 1
[ -z "$capture" ] || import -window "$id" "$capture"

# A click in the middle of the grid paints the wall chosen in the palette into an empty cell of
# the shipped level 1.
read -r x y < <(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' '; echo)
python3 "$x11_essai" clic "$((x + 700))" "$((y + 400))"
attendre 100 presente '"Niveaux.Dat* — Éditeur de niveaux Zelvik"' || echouer "the click painted nothing"

# Closing asks; Escape is « Annuler » and keeps the work.
python3 "$x11_essai" touches +Alt_L F4 -Alt_L
attendre 100 presente '"Éditeur de niveaux Zelvik"' || echouer "closing with changes asked nothing"
sleep 0.3
python3 "$x11_essai" touches Escape
attendre 100 absente '"Éditeur de niveaux Zelvik"' || echouer "Escape left the question up"
kill -0 "$programme" 2>/dev/null || echouer "« Annuler » closed the editor"
presente '"Niveaux.Dat* — Éditeur de niveaux Zelvik"' || echouer "the editor's window went away"

# Undone, nothing is left to save: the window closes at once and the file is untouched.
python3 "$x11_essai" clic "$((x + 700))" "$((y + 400))"
python3 "$x11_essai" touches +Control_L z -Control_L
python3 "$x11_essai" touches +Control_L z -Control_L
attendre 100 presente '"Niveaux.Dat — Éditeur de niveaux Zelvik"' || echouer "undo left the star"
python3 "$x11_essai" touches +Alt_L F4 -Alt_L
fini() { ! kill -0 "$programme" 2>/dev/null; }
attendre 200 fini || echouer "the editor did not close"
programme=""
cmp -s "$donnees/zelvdata/Niveaux.Dat" "$travail/jeu/zelvdata/Niveaux.Dat" ||
    echouer "the level file changed"
[ ! -e "$travail/jeu/zelvdata/Niveaux.Dat.bak" ] || echouer "a save was made"
echo "editor under X: shown, painted, asked, kept, undone, closed"
