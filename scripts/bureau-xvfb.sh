# Sourced by the scripts that need a real X server under a window manager, as a player's desktop
# has one: starts Xvfb and openbox, keeping their logs in a folder of the caller's, exports
# DISPLAY and sets `serveur` and `gestionnaire` to their pids, for the caller to stop.
# Usage: demarrer_bureau LARGEURxHAUTEUR DOSSIER; returns 1, the reason on stderr, if either fails.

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
# The colour of one pixel of the screen, as "R,G,B".
pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
de_couleur() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# The window that has the focus, as openbox says.
fenetre_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }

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
