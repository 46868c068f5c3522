#!/usr/bin/env bash
# Installs the built game into a temporary prefix, validates the menu entry and the AppStream
# file, checks the level packs' file type, then starts the installed game the way the menu does (from the entry's Path) and checks
# that its start-up loads every asset without an error. As a control, the same program started
# from a folder without data must report the missing files. With "avec-editeur", the level
# editor's menu entry, its mention in the AppStream file and its launcher are checked too.
set -euo pipefail
build="$1"
editeur="${2:-}"
prefixe="$(mktemp -d)"
trap 'rm -rf "$prefixe"' EXIT

cmake --install "$build" --prefix "$prefixe" >/dev/null

entree="$(find "$prefixe/share/applications" -name 'fr.zelvik.Zelvik.desktop')"
meta="$(find "$prefixe/share/metainfo" -name '*.metainfo.xml' | head -n 1)"
[ -n "$entree" ] || { echo "no .desktop entry installed"; exit 1; }
[ -n "$meta" ] || { echo "no AppStream file installed"; exit 1; }
desktop-file-validate "$entree"
appstreamcli validate --no-net --explain "$meta"

for taille in 32 128; do
    icone="$prefixe/share/icons/hicolor/${taille}x${taille}/apps/$(basename "$entree" .desktop).png"
    [ -f "$icone" ] || { echo "missing icon $icone"; exit 1; }
done

dossier="$(sed -n 's/^Path=//p' "$entree")"
commande="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree")"
grep -qx "Exec=$commande %f" "$entree" || { echo "the game's Exec= takes no file"; exit 1; }
[ -f "$dossier/zelvdata/Niveaux.Dat" ] || { echo "Path= has no zelvdata: $dossier"; exit 1; }
[ -f "$dossier/zelvdata/Decouverte.zelvik" ] || { echo "the gentle pack is not installed"; exit 1; }
[ -x "$commande" ] || { echo "Exec= is not a program: $commande"; exit 1; }

# The level packs' type, as shared-mime-info registers it from the installed folder and GLib's
# lookup then finds it: a .zelvik is a pack, shown with the game's icon, and the game's entry is
# the one to open it. As a control, the system's database alone sees only text.
type_recueil=application/x-zelvik-recueil
update-mime-database "$prefixe/share/mime"
recueil="$prefixe/essai.zelvik"
printf 'zelvik-recueil 1\nnom Essai\n' >"$recueil"
type_de() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
[ "$(XDG_DATA_DIRS="$prefixe/share:/usr/share" type_de "$recueil")" = "$type_recueil" ] ||
    { echo "the installed type does not map .zelvik to $type_recueil"; exit 1; }
[ "$(type_de "$recueil")" != "$type_recueil" ] || { echo "the control already knows .zelvik"; exit 1; }
XDG_DATA_DIRS="$prefixe/share:/usr/share" gio info -a standard::icon "$recueil" |
    grep -q "standard::icon: $(basename "$entree" .desktop)," ||
    { echo "a pack is not shown with the game's icon"; exit 1; }
grep -qx "MimeType=$type_recueil;" "$entree" || { echo "the game's entry does not open packs"; exit 1; }

# Started like the menu starts it: it must still be running, silent, after a few seconds.
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
sortie="$prefixe/sortie.txt"
set +e
(cd "$dossier" && timeout -k 2 4 "$commande" >"$sortie" 2>&1)
code=$?
set -e
if [ "$code" -ne 124 ]; then
    echo "the installed game ended by itself (exit $code):"; cat "$sortie"; exit 1
fi
if grep -E "Impossible d'ouvrir|Image bitmap incorrecte|Fichier introuvable|Lecture au-del|Erreur E/S|endommag" "$sortie"; then
    echo "the installed game reported a start-up error"; exit 1
fi

# The demonstration starts from the installed game as well, and plays on until it is ended.
set +e
(cd "$prefixe" && timeout -k 2 4 "$commande" --demo >"$sortie" 2>&1)
code=$?
set -e
if [ "$code" -ne 124 ] || grep -E "zelvik :|Impossible d'ouvrir|introuvable" "$sortie"; then
    echo "the installed demonstration did not play (exit $code):"; cat "$sortie"; exit 1
fi

# A level file named relative to where the launcher is started is read from there: a short one
# is reported as short, not as missing.
essai="$(mktemp -d)"
head -c 100 "$dossier/zelvdata/Niveaux.Dat" >"$essai/court dat"
set +e
(cd "$essai" && timeout -k 2 4 "$commande" --niveaux "court dat" >"$sortie" 2>&1)
set -e
if ! grep -q "Lecture au-delà de la fin de fichier" "$sortie"; then
    echo "the launcher did not pass on the level file named:"; cat "$sortie"; exit 1
fi
# So is a recorded game: a damaged one is reported as damaged, not as missing.
printf 'zelvik-partie 1\ndate x\ngraine y\n' >"$essai/abîmée.partie"
set +e
(cd "$essai" && XDG_DATA_HOME="$essai/xdg" timeout -k 2 4 "$commande" --revoir abîmée.partie \
    >"$sortie" 2>&1)
set -e
rm -rf "$essai"
if ! grep -q "ligne 3 : graine attend un entier" "$sortie"; then
    echo "the launcher did not pass on the recorded game named:"; cat "$sortie"; exit 1
fi

# Control: without its data folder the program says so instead of starting silently.
vide="$(mktemp -d)"
set +e
(cd "$vide" && timeout -k 2 4 "$prefixe/lib/games/zelvik/zelvik" >"$sortie" 2>&1)
code=$?
set -e
rmdir "$vide"
if [ "$code" -eq 124 ] && ! grep -qE "Fichier introuvable|Impossible d'ouvrir|cadeau.wav" "$sortie"; then
    echo "started without data and reported nothing"; exit 1
fi
if [ "$editeur" = avec-editeur ]; then
    entree_editeur="$prefixe/share/applications/fr.zelvik.Zelvik.Editeur.desktop"
    [ -f "$entree_editeur" ] || { echo "no menu entry for the editor"; exit 1; }
    desktop-file-validate "$entree_editeur"
    grep -qx 'Name=Éditeur de niveaux Zelvik' "$entree_editeur" || { echo "editor's Name= wrong"; exit 1; }
    [ "$(sed -n 's/^Icon=//p' "$entree_editeur")" = "$(sed -n 's/^Icon=//p' "$entree")" ] ||
        { echo "the editor has not the game's icon"; exit 1; }
    grep -qx "MimeType=$type_recueil;" "$entree_editeur" ||
        { echo "the editor is not offered for packs"; exit 1; }
    [ "$(sed -n 's/^Path=//p' "$entree_editeur")" = "$dossier" ] ||
        { echo "the editor does not start in the data folder"; exit 1; }
    lanceur_editeur="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree_editeur")"
    [ -x "$lanceur_editeur" ] || { echo "editor's Exec= is not a program: $lanceur_editeur"; exit 1; }
    grep -q '<launchable type="desktop-id">fr.zelvik.Zelvik.Editeur.desktop</launchable>' "$meta" ||
        { echo "the AppStream file does not mention the editor"; exit 1; }
    grep -q '<binary>zelvik-editeur</binary>' "$meta" || { echo "the AppStream file lacks the editor's program"; exit 1; }
    # « Essayer » looks for the game beside the editor's program.
    programme_editeur="$(sed -n "s/^exec '\(.*\)' \"\$@\"$/\1/p" "$lanceur_editeur")"
    [ -x "$programme_editeur" ] && [ -x "$(dirname "$programme_editeur")/zelvik" ] ||
        { echo "the game is not beside the editor: $programme_editeur"; exit 1; }

    # The launcher starts the editor in the data folder, a file named relative to where it was
    # started made absolute: tried on a copy that prints what it would run.
    essai="$(mktemp -d)"
    sed "s|^exec .*|pwd; printf '%s\\n' \"\$@\"|" "$lanceur_editeur" >"$essai/lanceur"
    lu="$(cd "$essai" && sh ./lanceur -style fusion "mes niveaux.dat" /tmp/a.dat)"
    attendu="$(printf '%s\n%s\n%s\n%s\n%s' "$dossier" -style fusion "$essai/mes niveaux.dat" /tmp/a.dat)"
    rm -rf "$essai"
    [ "$lu" = "$attendu" ] || { echo "the editor's launcher passes:"; echo "$lu"; exit 1; }

    # Started like the menu starts it, the editor stays up.
    set +e
    (cd "$dossier" && timeout -k 2 4 "$lanceur_editeur" >"$sortie" 2>&1)
    code=$?
    set -e
    if [ "$code" -ne 124 ]; then
        echo "the installed editor ended by itself (exit $code):"; cat "$sortie"; exit 1
    fi
fi
echo "installation OK: $entree"
