#!/usr/bin/env bash
# The real program on a real X server without a window manager: it shows the home screen filling
# the screen from its top-left corner, and a click on "Jouer" shows a game screen with its level.
# Usage: sous_xvfb.sh PROGRAMME DOSSIER_DES_DONNEES [DOSSIER_DES_CAPTURES]
set -euo pipefail
programme="$(realpath "$1")"
donnees="$2"
captures="${3:-}"

# Skipped on a machine without the tools; in CI the set-up installs them, so missing is a fault.
sauter() {
    echo "skipped: $1"
    [ -n "${CI:-}" ] && exit 1
    exit 77
}
for outil in Xvfb import python3; do
    command -v "$outil" >/dev/null || sauter "$outil is missing"
done
# The click goes through the X server's test extension (Debian's libxtst6).
python3 -c 'import ctypes; ctypes.cdll.LoadLibrary("libXtst.so.6")' 2>/dev/null ||
    sauter "libXtst is missing"
[ -f "$donnees/zelvdata/Niveaux.Dat" ] || sauter "no level file in $donnees"

travail="$(mktemp -d)"
serveur=""
jeu=""
finir() {
    [ -n "$jeu" ] && kill -KILL "$jeu" 2>/dev/null || true
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$travail"
}
trap finir EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$travail/ecran" 2>"$travail/xvfb.log" &
serveur=$!
for _ in $(seq 100); do [ -s "$travail/ecran" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$travail/ecran")"

(cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme") >"$travail/jeu.log" 2>&1 &
jeu=$!

# The colour of one pixel of the screen, as "R,G,B".
pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
attendre_couleur() {
    for _ in $(seq 200); do
        [ "$(pixel "$1" "$2")" = "$3" ] && return 0
        kill -0 "$jeu" 2>/dev/null || { echo "the program ended:"; cat "$travail/jeu.log"; exit 1; }
        sleep 0.05
    done
    echo "pixel ($1, $2) is $(pixel "$1" "$2"), not $3"
    cat "$travail/jeu.log"
    exit 1
}
cliquer() {
    python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
ecran = ctypes.c_void_p(x11.XOpenDisplay(None))
xtest.XTestFakeMotionEvent(ecran, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
xtest.XTestFakeButtonEvent(ecran, 1, True, 0)
xtest.XTestFakeButtonEvent(ecran, 1, False, 0)
x11.XFlush(ecran)
x11.XCloseDisplay(ecran)
PY
}

# The home screen: red beyond the 800 x 600 layout, the title picture from the top-left corner.
attendre_couleur 1000 700 "255,0,0"
[ "$(pixel 400 100)" != "255,0,0" ] || { echo "no title picture at the top left"; exit 1; }
[ -z "$captures" ] || import -window root "$captures/accueil.png"

# "Jouer": the game screen's teal, and its level picture drawn over the top-left corner.
cliquer 730 520
attendre_couleur 1000 700 "0,128,128"
sleep 0.3
[ "$(pixel 400 240)" != "0,128,128" ] || { echo "no level picture on the game screen"; exit 1; }
[ -z "$captures" ] || import -window root "$captures/jeu.png"
# Told to end, it ends, in the middle of a game too.
kill -TERM "$jeu"
for _ in $(seq 100); do kill -0 "$jeu" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$jeu" 2>/dev/null; then
    echo "the program did not end on SIGTERM"
    exit 1
fi
jeu=""
echo "home screen and game screen shown on $DISPLAY"
