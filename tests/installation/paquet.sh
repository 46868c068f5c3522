#!/usr/bin/env bash
# Builds the Debian package and checks what `apt-get install ./zelvik_*.deb` would bring: the
# run-time dependencies and every installed file the game and the menu need.
set -euo pipefail
build="$1"
editeur="${2:-}"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

(cd "$build" && cpack -G DEB -B "$travail" >/dev/null)
paquet="$(find "$travail" -maxdepth 1 -name 'zelvik_*.deb' | head -n 1)"
[ -n "$paquet" ] || { echo "no package built"; exit 1; }

depends="$(dpkg-deb -f "$paquet" Depends)"
echo "Depends: $depends"
for dependance in libqt6widgets6 libqt6gui6 libsdl2-mixer-2.0-0 libjpeg62-turbo fonts-dejavu-core \
    shared-mime-info; do
    grep -q "$dependance" <<<"$depends" || { echo "missing dependency $dependance"; exit 1; }
done

contenu="$(dpkg-deb -c "$paquet" | awk '{print $NF}')"
for fichier in ./usr/games/zelvik ./usr/lib/games/zelvik/zelvik \
    ./usr/share/games/zelvik/zelvdata/Niveaux.Dat ./usr/share/games/zelvik/zelvdata/zelvIV39.bmp \
    ./usr/share/games/zelvik/zelvdata/toutfini.wav ./usr/share/games/zelvik/zelvdata/Decouverte.zelvik \
    ./usr/share/applications/fr.zelvik.Zelvik.desktop ./usr/share/metainfo/fr.zelvik.Zelvik.metainfo.xml \
    ./usr/share/icons/hicolor/32x32/apps/fr.zelvik.Zelvik.png \
    ./usr/share/mime/packages/fr.zelvik.Zelvik.xml; do
    grep -qxF "$fichier" <<<"$contenu" || { echo "missing $fichier in the package"; exit 1; }
done

# The menu entry of the package points at the package's own folders.
dpkg-deb -x "$paquet" "$travail/racine"
entree="$travail/racine/usr/share/applications/fr.zelvik.Zelvik.desktop"
grep -qx 'Path=/usr/share/games/zelvik' "$entree" || { echo "wrong Path= in $entree"; exit 1; }
grep -qx 'Exec=/usr/games/zelvik %f' "$entree" || { echo "wrong Exec= in $entree"; exit 1; }
desktop-file-validate "$entree"

if [ "$editeur" = avec-editeur ]; then
    for fichier in ./usr/games/zelvik-editeur ./usr/lib/games/zelvik/zelvik-editeur \
        ./usr/share/applications/fr.zelvik.Zelvik.Editeur.desktop; do
        grep -qxF "$fichier" <<<"$contenu" || { echo "missing $fichier in the package"; exit 1; }
    done
    entree="$travail/racine/usr/share/applications/fr.zelvik.Zelvik.Editeur.desktop"
    grep -qx 'Exec=/usr/games/zelvik-editeur %f' "$entree" || { echo "wrong Exec= in $entree"; exit 1; }
    desktop-file-validate "$entree"
    grep -q "exec '/usr/lib/games/zelvik/zelvik-editeur'" "$travail/racine/usr/games/zelvik-editeur" ||
        { echo "the editor's launcher does not run the packaged editor"; exit 1; }
fi
echo "package OK: $(basename "$paquet")"
