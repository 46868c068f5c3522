# Sourced by the editor's real-window checks, after `set -euo pipefail`, with the editor's
# program and the source folder as $1 and $2: the desktop's tools, a working folder removed at
# the end, the editor started on a copy of the shipped data, and the small waits around it.
editeur="$(realpath "$1")"
donnees="$(realpath "$2")"
x11_essai="$donnees/tests/ecrans/x11_essai.py"

. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scripts/bureau-xvfb.sh"

preparer_travail "editor's" editeur.log "" programme
# The editor's settings (recent files, window size) go to the check's own folder.
export XDG_CONFIG_HOME="$travail/config"

# A desktop of that size, then the editor on a copy of the shipped data, where the game finds
# its levels ($travail/jeu/zelvdata/Niveaux.Dat).
lancer_editeur() {
    exiger_niveaux "$donnees"
    lancer_bureau "$1"
    mkdir -p "$travail/jeu"
    cp -r "$donnees/zelvdata" "$travail/jeu/"
    (cd "$travail/jeu" && QT_QPA_PLATFORM=xcb exec "$editeur") >"$travail/editeur.log" 2>&1 &
    programme=$!
}
