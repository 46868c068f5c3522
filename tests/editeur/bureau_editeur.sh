# Sourced by the editor's real-window checks, after `set -euo pipefail`, with the editor's
# program and the source folder as $1 and $2: the desktop's tools, a working folder removed at
# the end, the editor started on a copy of the shipped data, and the small waits around it.
editeur="$(realpath "$1")"
donnees="$(realpath "$2")"
x11_essai="$donnees/tests/ecrans/x11_essai.py"

. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scripts/bureau-xvfb.sh"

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
fenetre() { xwininfo -root -tree | grep -F "$1" | head -1 | awk '{print $1}'; }
presente() { [ -n "$(fenetre "$1")" ]; }
absente() { [ -z "$(fenetre "$1")" ]; }

# A desktop of that size, then the editor on a copy of the shipped data, where the game finds
# its levels ($travail/jeu/zelvdata/Niveaux.Dat).
lancer_editeur() {
    [ -f "$donnees/zelvdata/Niveaux.Dat" ] || sauter "no level file in $donnees"
    demarrer_bureau "$1" "$travail" 2>"$travail/bureau.log" || echouer "$(cat "$travail/bureau.log")"
    mkdir -p "$travail/jeu"
    cp -r "$donnees/zelvdata" "$travail/jeu/"
    (cd "$travail/jeu" && QT_QPA_PLATFORM=xcb exec "$editeur") >"$travail/editeur.log" 2>&1 &
    programme=$!
}
