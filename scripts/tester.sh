#!/usr/bin/env bash
# Sets up and builds the game, then runs every test: the whole suite, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh
jobs="$(nproc)"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
journal="$(mktemp)"
trap 'rm -f "$journal"' EXIT
echo "== Suite complète"
ctest --test-dir build --timeout 300 --output-on-failure -j "$jobs" | tee -a "$journal"

echo "== Toute la suite sous AddressSanitizer et UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_SANITIZE=ON \
    -DZELVIK_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --timeout 300 --output-on-failure -j "$jobs" | tee -a "$journal"

echo "== Fuzz (nombre d'essais borné)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELVIK_FUZZ=ON -DZELVIK_ECRANS=OFF -DZELVIK_TESTS=OFF -DZELVIK_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz
# The shipped data seeds each target's corpus; the corpora live outside the tree.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$journal"' EXIT
for cible in build-fuzz/fuzz/fuzz_*; do
    [ -x "$cible" ] || continue
    dossier="$corpus/$(basename "$cible")"
    mkdir -p "$dossier"
    cp zelvdata/Niveaux.Dat zelvdata/mur.bmp zelvdata/cadeau.wav ecrans/ressources/titre.jpg \
        donnees/niveaux/niveau01.txt "$dossier/"
    head -c 1500 /dev/zero >"$dossier/zeros"
    # A pack: the game's own levels in that form, and those shipped as packs.
    build/tools/niveaux/zelvik-niveaux-convertir zelvdata/Niveaux.Dat "$dossier/niveaux.zelvik"
    find zelvdata -maxdepth 1 -name '*.zelvik' -exec cp {} "$dossier/" \;
    echo "-- $cible"
    "$cible" -runs=20000 -max_total_time=60 -max_len=100000 -seed=1 "$dossier" 2>&1 | tail -n 3
done

# Every suite above ended green (the script stops at the first failure): one line for both runs.
total=0
for n in $(sed -n 's/.* tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$journal"); do
    total=$((total + n))
done
echo "tests: ${total} passed, 0 failed"
