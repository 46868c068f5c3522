#!/usr/bin/env bash
# The editor on a real X server under a window manager (openbox), on a copy of the shipped level
# file: its window comes up named after the file, showing level 1 with the game's pictures; a
# click paints (the caption takes its star); closing then asks « Enregistrer / Ne pas enregistrer
# / Annuler », Escape keeps the window; undone, the window closes without a word and the file is
# as it was.
# Usage: editeur_sous_xvfb.sh EDITEUR DOSSIER_DES_DONNEES [CAPTURE.png]
set -euo pipefail
editeur="$(realpath "$1")"
donnees="$(realpath "$2")"
capture="${3:-}"
x11_essai="$donnees/tests/ecrans/x11_essai.py"

. "$(dirname "$(realpath "$0")")/../../scripts/bureau-xvfb.sh"
exiger_bureau cmp
[ -f "$donnees/zelvdata/Niveaux.Dat" ] || sauter "no level file in $donnees"

travail="$(mktemp -d)"
# The editor's settings (recent files, window size) go to the check's own folder.
export XDG_CONFIG_HOME="$travail/config"
serveur=""
gestionnaire=""
programme=""
finir() {
    [ -n "$programme" ] && kill -KILL "$programme" 2>/dev/null || true
    for p in "$gestionnaire" "$serveur"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$travail"
}
trap finir EXIT
echouer() {
    echo "$1"
    echo "--- editor's output:"
    cat "$travail/editeur.log" 2>/dev/null || true
    exit 1
}

demarrer_bureau 1600x900 "$travail" 2>"$travail/bureau.log" || echouer "$(cat "$travail/bureau.log")"

# A copy of the shipped file, edited where the game finds its levels.
mkdir -p "$travail/jeu"
cp -r "$donnees/zelvdata" "$travail/jeu/"
(cd "$travail/jeu" && QT_QPA_PLATFORM=xcb exec "$editeur") >"$travail/editeur.log" 2>&1 &
programme=$!

fenetre() { xwininfo -root -tree | grep -F "$1" | head -1 | awk '{print $1}'; }
presente() { [ -n "$(fenetre "$1")" ]; }
absente() { [ -z "$(fenetre "$1")" ]; }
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
