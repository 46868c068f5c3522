#!/usr/bin/env bash
# Measures how hard the levels of a level file are: the robot plays every level in the twelve
# settings (easy, normal and hard, 1 to 4 enemies), PARTIES games each (seeds 1 to PARTIES), as
# the expert and as the casual player, on every core; then zelvik-difficulte writes the table
# and its heat map from the games.
#
# Usage: scripts/mesurer-difficulte.sh [OPTIONS] [FICHIER_NIVEAUX] [PARTIES]
#   FICHIER_NIVEAUX  a level file or a pack (.zelvik), zelvdata/Niveaux.Dat by default;
#                    PARTIES 100 by default
#   --niveaux "1 4 7"            only these levels
#   --reglages "easy/1 normal/2" only these settings (type/enemies)
#   --joueurs expert             only this skill (expert, occasionnel)
#   --coeurs N                   games played at once (every core by default)
#   --sortie DOSSIER             where the table and its picture go (docs/ by default)
#   --nom NOM                    their name: NOM.md and NOM.png (difficulte by default)
#   --objectifs COURBE           the goals they are judged by: jeu (the game's levels, by
#                                default) or decouverte (a pack for new players)
#   --garder DOSSIER             keep the robot's games there, one file per skill, to replay them
#   --avant DOSSIER              compare with the games kept by an earlier run (--garder)
#   --nom-avant TEXTE            what that earlier run was, for the table
set -euo pipefail
appel="$(pwd)"
cd "$(dirname "$0")/.."
racine="$(pwd)"
commande="scripts/mesurer-difficulte.sh$(printf ' %q' "$@")"

niveaux="$(seq -s ' ' 1 18)"
reglages=""
for type in easy normal hard; do
    for ennemis in 1 2 3 4; do
        reglages+="$type/$ennemis "
    done
done
joueurs="expert occasionnel"
# The casual player acts on what he saw two ticks ago and presses a random key once in twenty.
occasionnel="--reaction 2 --slip 0.05"
coeurs="$(nproc)"
sortie="$racine/docs"
nom="difficulte"
objectifs="jeu"
garder=""
avant=()
nom_avant=()
positionnels=()
while [ $# -gt 0 ]; do
    case "$1" in
    --niveaux | --reglages | --joueurs | --coeurs | --sortie | --nom | --objectifs | --garder | \
        --avant | --nom-avant)
        [ $# -ge 2 ] || { echo "mesurer-difficulte : $1 attend une valeur" >&2; exit 2; }
        case "$1" in
        --niveaux) niveaux="$2" ;;
        --reglages) reglages="$2" ;;
        --joueurs) joueurs="$2" ;;
        --coeurs) coeurs="$2" ;;
        --sortie) sortie="$(cd "$appel" && realpath -m "$2")" ;;
        --nom) nom="$2" ;;
        --objectifs) objectifs="$2" ;;
        --garder) garder="$(cd "$appel" && realpath -m "$2")" ;;
        --avant) avant=(--avant "$(cd "$appel" && realpath -m "$2")") ;;
        --nom-avant) nom_avant=(--nom-avant "$2") ;;
        esac
        shift 2
        ;;
    -h | --help)
        cat <<'FIN'
Usage : scripts/mesurer-difficulte.sh [OPTIONS] [FICHIER_NIVEAUX] [PARTIES]
Le robot joue chaque niveau dans les douze réglages (easy, normal, hard ; 1 à 4 adversaires),
PARTIES parties chacun (100 par défaut), en expert et en joueur occasionnel, puis la table
NOM.md et sa carte NOM.png sont écrites. FICHIER_NIVEAUX : un fichier de niveaux ou un
recueil (.zelvik), zelvdata/Niveaux.Dat par défaut.
  --niveaux "1 4 7"             seulement ces niveaux
  --reglages "easy/1 normal/2"  seulement ces réglages (type/adversaires)
  --joueurs expert              seulement ce joueur (expert, occasionnel)
  --coeurs N                    parties jouées à la fois (tous les cœurs par défaut)
  --sortie DOSSIER              où écrire la table et la carte (docs/ par défaut)
  --nom NOM                     leur nom, NOM.md et NOM.png (difficulte par défaut)
  --objectifs COURBE            les objectifs visés : jeu (les niveaux du jeu, par défaut)
                                ou decouverte (un recueil pour débutants)
  --garder DOSSIER              y garder les parties du robot (expert.jsonl, occasionnel.jsonl)
  --avant DOSSIER               comparer aux parties gardées d'une mesure précédente
  --nom-avant TEXTE             ce qu'était cette mesure, pour la table
FIN
        exit 0
        ;;
    -*)
        echo "mesurer-difficulte : option inconnue : $1" >&2
        exit 2
        ;;
    *)
        positionnels+=("$1")
        shift
        ;;
    esac
done
[ ${#positionnels[@]} -le 2 ] || { echo "mesurer-difficulte : trop d'arguments" >&2; exit 2; }

fichier="${positionnels[0]:-zelvdata/Niveaux.Dat}"
if [ ${#positionnels[@]} -ge 1 ]; then
    fichier="$(cd "$appel" && realpath -m "$fichier")"
fi
parties="${positionnels[1]:-100}"
if [ ! -f "$fichier" ]; then
    echo "mesurer-difficulte : fichier de niveaux introuvable : $fichier" >&2
    exit 1
fi
entier() { [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "mesurer-difficulte : $1 : $2" >&2; exit 2; }; }
entier "nombre de parties" "$parties"
entier "--coeurs" "$coeurs"
for n in $niveaux; do
    entier "niveau" "$n"
done
for r in $reglages; do
    [[ "$r" =~ ^(easy|normal|hard)/[1-4]$ ]] || { echo "mesurer-difficulte : réglage : $r" >&2; exit 2; }
done
[[ "$nom" =~ ^[A-Za-z0-9._-]+$ ]] || { echo "mesurer-difficulte : --nom : $nom" >&2; exit 2; }
[[ "$objectifs" =~ ^(jeu|decouverte)$ ]] || {
    echo "mesurer-difficulte : --objectifs : $objectifs" >&2
    exit 2
}
for j in $joueurs; do
    [[ "$j" =~ ^(expert|occasionnel)$ ]] || { echo "mesurer-difficulte : joueur : $j" >&2; exit 2; }
done
# The note names the file as the repository does when it is one of its own.
affiche="${fichier#"$racine"/}"

construction="$racine/build"
if [ ! -f "$construction/build.ninja" ] && [ ! -f "$construction/Makefile" ]; then
    cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$construction" -j "$coeurs" --target zelvik-robot zelvik-difficulte >/dev/null
robot="$construction/tools/robot/zelvik-robot"
outil="$construction/tools/difficulte/zelvik-difficulte"

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/faits" "$travail/expert" "$travail/occasionnel"

# A setting's games go in batches, so that a slow level does not leave the other cores idle at
# the end.
lot=25
travaux="$travail/travaux"
for joueur in $joueurs; do
    for n in $niveaux; do
        for r in $reglages; do
            for ((premiere = 1; premiere <= parties; premiere += lot)); do
                nombre=$((parties - premiere + 1 < lot ? parties - premiere + 1 : lot))
                echo "$joueur $n ${r%/*} ${r#*/} $premiere $nombre"
            done
        done
    done
done >"$travaux"
total="$(wc -l <"$travaux")"

# One batch: its games into their own file, then a mark in faits/ for the progress line. A robot
# that fails (a damaged level) stops the whole run, with its message.
jouer() {
    local joueur="$1" niveau="$2" type="$3" ennemis="$4" premiere="$5" nombre="$6"
    local nom="$niveau-$type-$ennemis-$premiere"
    local habilete=()
    [ "$joueur" = occasionnel ] && read -ra habilete <<<"$OCCASIONNEL"
    if ! "$ROBOT" "$FICHIER" --level "$niveau" --enemies "$ennemis" --type "$type" \
        --seed "$premiere" --games "$nombre" "${habilete[@]}" \
        >"$TRAVAIL/$joueur/$nom.jsonl" 2>"$TRAVAIL/$joueur/$nom.err"; then
        echo "mesurer-difficulte : le robot a échoué ($joueur, niveau $niveau, $type, $ennemis" \
            "adversaires) :" >&2
        cat "$TRAVAIL/$joueur/$nom.err" >&2
        exit 255
    fi
    : >"$TRAVAIL/faits/$joueur-$nom"
}
export -f jouer
export ROBOT="$robot" FICHIER="$fichier" TRAVAIL="$travail" OCCASIONNEL="$occasionnel"

debut="$SECONDS"
xargs -P "$coeurs" -L 1 bash -c 'jouer "$@"' _ <"$travaux" &
pid=$!
progres() {
    local faits
    faits="$(find "$travail/faits" -type f | wc -l)"
    printf 'Mesure : %d lots de parties sur %d (%d %%), %d s' "$faits" "$total" \
        $((100 * faits / total)) $((SECONDS - debut)) >&2
}
dernier=0
while kill -0 "$pid" 2>/dev/null; do
    if [ -t 2 ]; then
        printf '\r' >&2
        progres
    elif ((SECONDS - dernier >= 15)); then
        progres
        echo >&2
        dernier="$SECONDS"
    fi
    sleep 1
done
if ! wait "$pid"; then
    echo >&2
    echo "mesurer-difficulte : mesure interrompue" >&2
    exit 1
fi
duree=$((SECONDS - debut))
printf '\r' >&2
progres
echo >&2

arguments=()
for joueur in $joueurs; do
    cat "$travail/$joueur"/*.jsonl >"$travail/$joueur.jsonl"
    arguments+=("--$joueur" "$travail/$joueur.jsonl")
done
mkdir -p "$sortie"
if [ -n "$garder" ]; then
    mkdir -p "$garder"
    for joueur in $joueurs; do
        cp "$travail/$joueur.jsonl" "$garder/"
    done
fi
"$outil" "${arguments[@]}" --table "$sortie/$nom.md" --image "$sortie/$nom.png" \
    --commande "$commande" --fichier-niveaux "$affiche" --duree "$duree" --coeurs "$coeurs" \
    --options-occasionnel "$occasionnel" --objectifs "$objectifs" "${avant[@]}" "${nom_avant[@]}"
echo "Table : $sortie/$nom.md, carte : $sortie/$nom.png ($duree s)" >&2
