# Sourced by the scripts that need a real X server under a window manager, as a player's desktop
# has one: starts Xvfb and openbox, keeping their logs in a folder of the caller's, exports
# DISPLAY and sets `serveur` and `gestionnaire` to their pids, for the caller to stop.
# Usage: demarrer_bureau LARGEURxHAUTEUR DOSSIER; returns 1, the reason on stderr, if either fails.
# A check's own working folder, its end and its failures come with preparer_travail.

# A real-window check is skipped (exit 77) on a machine without the tools; in CI the set-up
# installs them, so missing is a fault.
sauter() {
    echo "skipped: $1"
    [ -n "${CI:-}" ] && exit 1
    exit 77
}

# The tools a real-window check drives the desktop with, and any more it names.
exiger_bureau() {
    for outil in Xvfb openbox xprop xwininfo import python3 "$@"; do
        command -v "$outil" >/dev/null || sauter "$outil is missing"
    done
    # Clicks and keys go through the X server's test extension (Debian's libxtst6).
    python3 -c 'import ctypes; ctypes.cdll.LoadLibrary("libXtst.so.6")' 2>/dev/null ||
        sauter "libXtst is missing"
}
# The shipped levels a check plays or edits, in the data folder given.
exiger_niveaux() { [ -f "$1/zelvdata/Niveaux.Dat" ] || sauter "no level file in $1"; }

# A working folder in `travail`, removed at the end once the check's programs (killed), openbox
# and Xvfb are stopped. A failure (`echouer MESSAGE`) prints the message and the programs' logs,
# keeps the screen when asked, and ends the check.
# Usage: preparer_travail QUI JOURNAUX CAPTURE VARIABLE...
#   QUI       whose output the logs are ("program's", "editor's")
#   JOURNAUX  the logs' names in the folder, a pattern ("jeu.log", "*.log")
#   CAPTURE   the picture of the screen a failure leaves, empty for none
#   VARIABLE  the variables, plain or arrays, that hold the pids of the check's programs
preparer_travail() {
    travail="$(mktemp -d)"
    serveur=""
    gestionnaire=""
    sortie_de="$1"
    journaux="$2"
    capture_d_echec="$3"
    shift 3
    programmes_du_test=("$@")
    local nom
    for nom in "$@"; do declare -p "$nom" >/dev/null 2>&1 || declare -g "$nom="; done
    trap finir EXIT
}
finir() {
    local -n pids
    local p
    for pids in "${programmes_du_test[@]}"; do
        for p in "${pids[@]}"; do [ -n "$p" ] && kill -KILL "$p" 2>/dev/null || true; done
    done
    for p in "$gestionnaire" "$serveur"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$travail"
}
echouer() {
    echo "$1"
    echo "--- $sortie_de output:"
    # The pattern is left unquoted for the shell to expand it in the folder.
    # shellcheck disable=SC2086
    cat "$travail"/$journaux 2>/dev/null || true
    [ -z "$capture_d_echec" ] || import -window root "$capture_d_echec" 2>/dev/null || true
    exit 1
}
# The desktop in the working folder, or the check fails with the reason.
lancer_bureau() {
    demarrer_bureau "$1" "$travail" 2>"$travail/bureau.log" || echouer "$(cat "$travail/bureau.log")"
}

# The colour of one pixel of the screen, as "R,G,B".
pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
de_couleur() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# The window that has the focus, as openbox says.
fenetre_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
titre_actif() { xprop -id "$(fenetre_active)" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }
# The first window whose line in the tree holds the text (a quoted title, say), and whether any does.
fenetre() { xwininfo -root -tree | grep -F "$1" | head -1 | awk '{print $1}'; }
presente() { [ -n "$(fenetre "$1")" ]; }
absente() { [ -z "$(fenetre "$1")" ]; }

# Runs the command up to N times, 50 ms apart, until it succeeds; fails when it never does.
# Usage: attendre N COMMANDE ARGUMENTS...
attendre() {
    local essais="$1"
    shift
    for _ in $(seq "$essais"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
demarrer_bureau() {
    local taille="$1" dossier="$2"
    Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp 3>"$dossier/ecran" 2>"$dossier/xvfb.log" &
    serveur=$!
    for _ in $(seq 400); do
        [ -s "$dossier/ecran" ] && break
        sleep 0.05
    done
    if [ ! -s "$dossier/ecran" ]; then
        echo "Xvfb did not start: $(cat "$dossier/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$dossier/ecran")"

    openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
    gestionnaire=$!
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start: $(cat "$dossier/openbox.log")" >&2
    return 1
}
