#!/usr/bin/env bash
# The demonstration on a real X server under a window manager (openbox): "zelvik --demo" shows
# the game screen titled for it, the robot plays level 1 to its door with no key pressed, the box
# "Niveau réussi !" closes by itself and level 2 starts; then one key ends the demonstration and
# the home screen is back.
# Usage: demo_sous_xvfb.sh PROGRAMME DOSSIER_DES_DONNEES [DOSSIER_DES_CAPTURES]
set -euo pipefail
programme="$(realpath "$1")"
donnees="$2"
captures="${3:-}"
ici="$(dirname "$(realpath "$0")")"

. "$ici/../../scripts/bureau-xvfb.sh"
exiger_bureau
[ -f "$donnees/zelvdata/Niveaux.Dat" ] || sauter "no level file in $donnees"

travail="$(mktemp -d)"
serveur=""
gestionnaire=""
jeu=""
finir() {
    [ -n "$jeu" ] && kill -KILL "$jeu" 2>/dev/null || true
    for p in "$gestionnaire" "$serveur"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$travail"
}
trap finir EXIT

echouer() {
    echo "$1"
    echo "--- program's output:"
    cat "$travail/jeu.log" 2>/dev/null || true
    [ -z "$captures" ] || import -window root "$captures/demo-echec.png" 2>/dev/null || true
    exit 1
}
x11() { python3 "$ici/x11_essai.py" "$@"; }
attendre() {
    local essais="$1"
    shift
    for _ in $(seq "$essais"); do
        "$@" && return 0
        kill -0 "$jeu" 2>/dev/null || echouer "the program ended"
        sleep 0.05
    done
    return 1
}

demarrer_bureau 1024x768 "$travail" 2>"$travail/bureau.log" || echouer "$(cat "$travail/bureau.log")"

# Home from an empty XDG folder, so that nothing of the player's is read or written.
(cd "$donnees" && XDG_DATA_HOME="$travail/donnees" XDG_CONFIG_HOME="$travail/config" \
    QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme" --demo) >"$travail/jeu.log" 2>&1 &
jeu=$!

fenetre_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
titre_actif() { xprop -id "$(fenetre_active)" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }
titre_est() { [ "$(titre_actif)" = "$1" ]; }
nb_boites() { xwininfo -root -tree | grep -c '"Information"' || true; }
boites() { [ "$(nb_boites)" = "$1" ]; }
origine() {
    read -r X Y < <(xwininfo -id "$(fenetre_active)" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' ') || true
}

attendre 300 titre_est "Zelvik 2.0 — Démonstration" ||
    echouer "no demonstration screen: the active window is titled « $(titre_actif) »"
origine
niveau="$X $Y 800 480"
change() { [ "$(x11 empreinte $niveau)" != "$1" ]; }
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the robot does not play"
[ -z "$captures" ] || import -window root "$captures/demo-niveau1.png"

# Level 1 won by the robot alone: its box, which closes by itself, then level 2 under way.
attendre 1200 boites 1 || echouer "the robot did not reach the door of level 1 within a minute"
[ -z "$captures" ] || import -window root "$captures/demo-reussi.png"
attendre 60 boites 0 || echouer "the box of the level won did not close by itself"
attendre 100 titre_est "Zelvik 2.0 — Démonstration" || echouer "the demonstration did not go on"
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the robot does not play level 2"
[ -z "$captures" ] || import -window root "$captures/demo-niveau2.png"

# One key ends it: the home screen, captioned with the program's name, has the focus again.
x11 touches a
attendre 100 titre_est "Zelvik 2.0" || echouer "the key did not end the demonstration: « $(titre_actif) »"
[ -z "$captures" ] || import -window root "$captures/demo-fin.png"
kill -0 "$jeu" 2>/dev/null || echouer "the program ended with the demonstration"
kill -TERM "$jeu"
for _ in $(seq 100); do kill -0 "$jeu" 2>/dev/null || break; sleep 0.05; done
jeu=""
echo "demonstration checked under openbox on $DISPLAY"
