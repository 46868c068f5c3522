#!/usr/bin/env bash
# A game played on the real window under openbox by keys sent to it, a life given up with
# Backspace, the game screen closed by its window's close: its record, found in the player's
# data folder, is replayed by the simulator to the same level, lives and end; then the game
# plays it back in the window by itself and the home screen comes back.
# Usage: revoir_sous_xvfb.sh JEU SIMULATEUR DOSSIER_DES_DONNEES [DOSSIER_DES_CAPTURES]
set -euo pipefail
programme="$(realpath "$1")"
simulateur="$(realpath "$2")"
donnees="$3"
captures="${4:-}"
ici="$(dirname "$(realpath "$0")")"

. "$ici/../../scripts/bureau-xvfb.sh"
exiger_bureau
exiger_niveaux "$donnees"

preparer_travail "program's" jeu.log "${captures:+$captures/revoir-echec.png}" jeu

x11() { python3 "$ici/x11_essai.py" "$@"; }
nb_boites() { xwininfo -root -tree | grep -c -E '"(Avertissement|Information)"' || true; }
titre_commence() { [[ "$(titre_actif)" == "$1"* ]]; }
en_cours() { kill -0 "$jeu" 2>/dev/null; }
# Answers with Return whatever box the game shows (a capture's ready prompt, say).
repondre() {
    if [ "$(nb_boites)" != 0 ]; then
        x11 touches Return
        sleep 0.2
    fi
}
lancer() {
    (cd "$donnees" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$travail/xdg" \
        exec "$programme" "$@") >>"$travail/jeu.log" 2>&1 &
    jeu=$!
}
arreter() {
    kill -TERM "$jeu"
    attendre 100 bash -c "! kill -0 $jeu 2>/dev/null" || echouer "the program did not end on SIGTERM"
    jeu=""
}

lancer_bureau 1024x768

# The game starts at once at level 1; the home screen waits behind it.
lancer --niveau 1
attendre 200 de_couleur 1000 700 "0,128,128" || echouer "no game screen"
partie="$(fenetre_active)"
x11 touches +Right
sleep 1
x11 touches -Right
repondre
x11 touches BackSpace
attendre 60 bash -c '[ "$(xwininfo -root -tree | grep -c "\"Avertissement\"")" != 0 ]' ||
    echouer "no ready prompt after the life given up"
[ -z "$captures" ] || import -window root "$captures/revoir-abandon.png"
repondre
x11 touches +Left
sleep 0.6
x11 touches -Left
repondre
[ "$(fenetre_active)" = "$partie" ] || echouer "the game screen lost the focus: $(fenetre_active)"
# The close of the window's frame, as openbox gives it.
x11 touches +Alt_L F4 -Alt_L
attendre 100 bash -c "[ \"\$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')\" != $partie ]" ||
    echouer "the game screen did not close"
sleep 0.3
arreter

enregistrements=("$travail"/xdg/zelvik/parties/*.partie)
[ "${#enregistrements[@]}" = 1 ] && [ -f "${enregistrements[0]}" ] ||
    echouer "no record in the player's folder: $(ls -R "$travail/xdg" 2>&1)"
enregistrement="${enregistrements[0]}"
fin="$(tail -n 1 "$enregistrement")"
[[ "$fin" =~ ^fin\ fermee\ niveau\ 1\ vies\ [0-4]\ tours\ [0-9]+$ ]] ||
    echouer "the record ends with « $fin »"
grep -q A <(sed -n '/^touches$/,$p' "$enregistrement") || echouer "no life given up in the record"
# Same level, lives and end: the simulator checks them against the record's last line.
"$simulateur" --partie "$enregistrement" >"$travail/rejeu.jsonl" 2>"$travail/rejeu.err" ||
    echouer "the simulator does not replay the record: $(cat "$travail/rejeu.err")"
vies="$(sed -n 's/.* vies \([0-9]\) .*/\1/p' <<<"$fin")"
tail -n 1 "$travail/rejeu.jsonl" | grep -q "\"level\":1,\"lives\":$vies," ||
    echouer "the replay ends elsewhere: $(tail -n 1 "$travail/rejeu.jsonl")"

# Played back in the window: its own caption, the boxes answered by themselves, and the home
# screen back once the record is over.
lancer --revoir "$enregistrement"
attendre 200 titre_commence "Zelvik 2.0 — Partie du" || echouer "no replay on the game screen: $(titre_actif)"
sleep 1
[ -z "$captures" ] || import -window root "$captures/revoir.png"
accueil_revenu() { de_couleur 1000 700 "255,0,0" && [ "$(nb_boites)" = 0 ]; }
attendre 300 accueil_revenu || echouer "the replay did not end by itself: $(titre_actif)"
en_cours || echouer "the program ended with the replay"
arreter

# Told to end in the middle of a replay, it ends.
lancer --revoir "$enregistrement"
attendre 200 titre_commence "Zelvik 2.0 — Partie du" || echouer "no second replay: $(titre_actif)"
arreter
echo "a game played, recorded, replayed by the simulator and played back under openbox on $DISPLAY"
