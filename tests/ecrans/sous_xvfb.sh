#!/usr/bin/env bash
# The real program on a real X server under a window manager (openbox), driven as a player would:
# the home screen fills the screen at a fixed size, frame included, with no way to resize or
# maximise it; one typed letter shows one box; "Jouer" shows the game screen with its level; the
# Pause key stops the game until its box is closed; a key released while another window has the
# focus does not stay held. Then "zelvik --demo": the game screen titled for it, the robot playing
# level 1 to its door with no key pressed, the box "Niveau réussi !" closing by itself, level 2
# under way, and one key bringing the home screen back. Last, a pack opened from a file manager
# is kept and played. The pack is made by the converter named by $ZELVIK_CONVERTIR; without it,
# that part is left out.
# Usage: sous_xvfb.sh PROGRAMME DOSSIER_DES_DONNEES [DOSSIER_DES_CAPTURES]
set -euo pipefail
programme="$(realpath "$1")"
donnees="$2"
captures="${3:-}"
ici="$(dirname "$(realpath "$0")")"

. "$ici/../../scripts/bureau-xvfb.sh"
exiger_bureau
exiger_niveaux "$donnees"

preparer_travail "program's" jeu.log "${captures:+$captures/echec.png}" autre jeu

x11() { python3 "$ici/x11_essai.py" "$@"; }
# Retries a condition every 50 ms for at most $1 tries.
attendre() {
    local essais="$1"
    shift
    for _ in $(seq "$essais"); do
        "$@" && return 0
        [ -z "$jeu" ] || kill -0 "$jeu" 2>/dev/null || echouer "the program ended"
        sleep 0.05
    done
    return 1
}

# The player's packs and settings: none but those this check makes.
export XDG_DATA_HOME="$travail/joueur" XDG_CONFIG_HOME="$travail/reglages"

lancer_bureau 1024x768

(cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme") >"$travail/jeu.log" 2>&1 &
jeu=$!

active_n_est_pas() {
    local f
    f="$(fenetre_active)"
    [ -n "$f" ] && [ "$f" != 0x0 ] && [ "$f" != "$1" ]
}
active_est() { [ "$(fenetre_active)" = "$1" ]; }
nb_boites() { xwininfo -root -tree | grep -c '"Information"' || true; }
boites() { [ "$(nb_boites)" = "$1" ]; }

# A screen of the game: a fixed size, no resizing or maximising offered, the frame over the
# screen's top-left corner and the client area filling the rest of the screen. The window
# manager frames the window after it is shown: asked again until it holds. Sets X and Y, the
# client area's corner.
fenetre_conforme() {
    local f="$1" indications min max actions gauche droite haut bas x y l h
    indications="$(xprop -id "$f" WM_NORMAL_HINTS)"
    min="$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$indications")"
    max="$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$indications")"
    raison="its size is not fixed: $indications"
    [ -n "$min" ] && [ "$min" = "$max" ] || return 1
    actions="$(xprop -id "$f" _NET_WM_ALLOWED_ACTIONS)"
    raison="the window manager offers $actions"
    ! grep -q -E 'MAXIMIZE|RESIZE' <<<"$actions" || return 1
    read -r gauche droite haut bas < <(xprop -id "$f" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y l h < <(xwininfo -id "$f" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' ')
    raison="client ${l}x${h} at $x,$y in a frame of $gauche,$droite,$haut,$bas"
    [ "$((x - gauche))" = 0 ] && [ "$((y - haut))" = 0 ] &&
        [ "$((l + gauche + droite))" = 1024 ] && [ "$((h + haut + bas))" = 768 ] || return 1
    X="$x"
    Y="$y"
}
verifier_fenetre() { attendre 100 fenetre_conforme "$1" || echouer "$2: $raison"; }
# The active window, other than $1, once it holds as a screen of the game: the active window is
# asked again on each try, since one just closed or killed may still be named active for a
# moment. Sets ACTIVE.
active_conforme() {
    ACTIVE="$(fenetre_active)"
    [ -n "$ACTIVE" ] && [ "$ACTIVE" != 0x0 ] && [ "$ACTIVE" != "${1:-}" ] &&
        fenetre_conforme "$ACTIVE" 2>/dev/null
}

# The home screen: red beyond the 800 x 600 layout, the title picture from the client's corner.
attendre 200 active_n_est_pas 0x0 || echouer "no home screen"
accueil="$(fenetre_active)"
attendre 100 de_couleur 1000 700 "255,0,0" || echouer "the home screen is not red"
verifier_fenetre "$accueil" "home screen"
attendre 100 de_couleur "$((X + 1000))" "$((Y + 700))" "255,0,0" || echouer "no red at the bottom right"
[ "$(pixel "$((X + 400))" "$((Y + 100))")" != "255,0,0" ] || echouer "no title picture at the top left"
[ -z "$captures" ] || import -window root "$captures/accueil.png"

# One letter, one box: "b" chooses level 2 once, whatever the window manager does with the focus
# when the box closes.
x11 touches b
attendre 100 boites 1 || echouer "no box for the letter b"
x11 touches Return
attendre 100 boites 0 || echouer "the box did not close"
for _ in $(seq 20); do
    boites 0 || echouer "the letter b showed its box a second time"
    sleep 0.05
done

# "Jouer": the game screen's teal, its level picture from the client's corner, at level 2.
attendre 100 active_est "$accueil" || echouer "the home screen did not get the focus back"
x11 clic "$((X + 730))" "$((Y + 520))"
attendre 200 active_n_est_pas "$accueil" || echouer "no game screen"
partie="$(fenetre_active)"
verifier_fenetre "$partie" "game screen"
attendre 100 de_couleur "$((X + 1000))" "$((Y + 700))" "0,128,128" || echouer "the game screen is not teal"
[ "$(pixel "$((X + 400))" "$((Y + 240))")" != "0,128,128" ] || echouer "no level picture"
[ -z "$captures" ] || import -window root "$captures/jeu.png"

niveau="$X $Y 800 480"
change() { [ "$(x11 empreinte $niveau)" != "$1" ]; }
# Two looks at the level, far enough apart for a running game to have ticked, that agree.
immobile() {
    local avant
    avant="$(x11 empreinte $niveau)"
    sleep 0.5
    [ "$(x11 empreinte $niveau)" = "$avant" ]
}

# Pause: the game stops while the box "Jeu en pause." is up and goes on once it is closed.
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the game does not run"
x11 touches Pause
attendre 100 boites 1 || echouer "no box for the Pause key"
attendre 5 immobile || echouer "the game runs on under the pause box"
[ -z "$captures" ] || import -window root "$captures/pause.png"
x11 touches Return
attendre 100 boites 0 || echouer "the pause box did not close"
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the game did not go on after the pause"

# A key held when another window takes the focus, and released there, is not held any more.
joueur() { x11 joueur "$X" "$Y"; }
a_marche() { [ "$(joueur)" -ge "$(($1 + 80))" ]; }
depart="$(joueur)"
[ "$depart" -ge 0 ] || echouer "no player on the floor of level 2"
x11 touches +Right
attendre 100 a_marche "$depart" || { x11 touches -Right; echouer "the player does not walk right"; }
python3 "$ici/x11_essai.py" fenetre >"$travail/autre" &
autre=$!
a_le_focus() { grep -q focus "$travail/autre"; }
attendre 100 a_le_focus || { x11 touches -Right; echouer "the other window did not get the focus"; }
x11 touches -Right
lache="$(joueur)"
sleep 0.8
arrete="$(joueur)"
[ "$arrete" -le "$((lache + 40))" ] ||
    echouer "the player walked on from $lache to $arrete after the key was released elsewhere"
kill "$autre"
autre=""
# Back to the game screen, or to the box of a capture that happened meanwhile.
du_jeu() { xprop -id "$(fenetre_active)" WM_CLASS 2>/dev/null | grep -q zelvik; }
attendre 100 du_jeu || echouer "the game did not get the focus back: $(fenetre_active)"

# Told to end, it ends, in the middle of a game too.
kill -TERM "$jeu"
for _ in $(seq 100); do kill -0 "$jeu" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$jeu" 2>/dev/null; then
    echo "the program did not end on SIGTERM"
    exit 1
fi
jeu=""

(cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme" --demo) >"$travail/jeu.log" 2>&1 &
jeu=$!
titre_est() { [ "$(titre_actif)" = "$1" ]; }
attendre 300 titre_est "Zelvik 2.0 — Démonstration" ||
    echouer "no demonstration screen: the active window is titled « $(titre_actif) »"
verifier_fenetre "$(fenetre_active)" "demonstration screen"
niveau="$X $Y 800 480"
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the robot does not play"
[ -z "$captures" ] || import -window root "$captures/demo.png"
attendre 1200 boites 1 || echouer "the robot did not reach the door of level 1 within a minute"
[ -z "$captures" ] || import -window root "$captures/demo-reussi.png"
attendre 60 boites 0 || echouer "the box of the level won did not close by itself"
attendre 100 titre_est "Zelvik 2.0 — Démonstration" || echouer "the demonstration did not go on"
attendre 100 change "$(x11 empreinte $niveau)" || echouer "the robot does not play level 2"
x11 touches a
attendre 100 titre_est "Zelvik 2.0" || echouer "the key did not end the demonstration: « $(titre_actif) »"
[ -z "$captures" ] || import -window root "$captures/demo-fin.png"
kill -0 "$jeu" 2>/dev/null || echouer "the program ended with the demonstration"
kill -TERM "$jeu"
for _ in $(seq 100); do kill -0 "$jeu" 2>/dev/null || break; sleep 0.05; done
jeu=""

# A pack opened as a file manager opens one, its path given to the game: the game offers to keep
# it, "Oui" copies it among the player's packs, and "Jouer" plays its first level, made here to
# start the player mid-floor. Started again with no file, the home screen lists the packs, the
# kept one chosen, and plays it.
if [ -n "${ZELVIK_CONVERTIR:-}" ]; then
    recueil="$travail/Essai.zelvik"
    "$ZELVIK_CONVERTIR" --nom Essai --auteur Xvfb "$donnees/zelvdata/Niveaux.Dat" "$recueil"
    sed -i '0,/^joueur .*/s//joueur 10 10/' "$recueil"
    garde="$XDG_DATA_HOME/zelvik/niveaux/Essai.zelvik"
    au_milieu() { [ "$(x11 joueur "$X" "$Y")" -ge 300 ]; }
    jouer_le_recueil() {
        attendre 300 active_conforme || echouer "home screen with the pack: $raison"
        accueil="$ACTIVE"
        x11 clic "$((X + 730))" "$((Y + 520))"
        attendre 300 active_conforme "$accueil" || echouer "game screen of the pack: $raison"
        attendre 100 au_milieu || echouer "the pack's first level is not the one played: $1"
        kill -KILL "$jeu"
        wait "$jeu" 2>/dev/null || true
        jeu=""
    }
    (cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme" "$recueil") \
        >"$travail/jeu.log" 2>&1 &
    jeu=$!
    attendre 200 boites 1 || echouer "no offer to keep the pack"
    [ -z "$captures" ] || import -window root "$captures/recueil-ouvert.png"
    x11 touches Return
    attendre 100 boites 0 || echouer "the offer to keep the pack did not close"
    attendre 100 cmp -s "$recueil" "$garde" || echouer "the pack was not copied to $garde"
    jouer_le_recueil "opened"

    (cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec "$programme") \
        >"$travail/jeu.log" 2>&1 &
    jeu=$!
    attendre 200 active_n_est_pas 0x0 || echouer "no home screen"
    sleep 0.3
    [ -z "$captures" ] || import -window root "$captures/recueils.png"
    jouer_le_recueil "remembered"
fi
echo "home screen, letter, game, pause, focus, demonstration and packs checked under openbox on $DISPLAY"
