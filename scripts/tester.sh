#!/usr/bin/env bash
# Sets up and builds the game, then runs every test: the whole suite, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game is built as the player builds it, but with line tables only for its debug information
# (enough for a backtrace, and a third cheaper to compile) and the tests' own files at -O1: the
# code they test keeps -O2. The player's own build through preparer.sh is unchanged.
optimisation=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DZELVIK_OPTIONS_TESTS=-O1)
scripts/preparer.sh "${optimisation[@]}"
jobs="$(nproc)"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
journal="$(mktemp)"
trap 'rm -f "$journal"' EXIT
echo "== Suite complète"
ctest --test-dir build --timeout 300 --output-on-failure -j "$jobs" | tee -a "$journal"

echo "== Toute la suite sous AddressSanitizer et UndefinedBehaviorSanitizer"
# The same here: line tables are what the sanitizers' reports need, and the long tests (the level
# verifier, the robot against the solver) spend their time in the game's code, which keeps -O2.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_SANITIZE=ON \
    -DZELVIK_BENCH=OFF "${optimisation[@]}"
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --timeout 300 --output-on-failure -j "$jobs" | tee -a "$journal"

echo "== Fuzz (nombre d'essais borné)"
# The targets keep -O2, so that each bounded run does as much as before; line tables are enough
# for their reports.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELVIK_FUZZ=ON -DZELVIK_ECRANS=OFF -DZELVIK_TESTS=OFF -DZELVIK_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build-fuzz -j "$jobs" --target fuzz
# The shipped data seeds each target's corpus; the corpora live outside the tree.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$journal"' EXIT
# The targets run side by side, one per core, each alone on its core as it would be in turn; their
# reports are printed in order once all have ended, and the first that failed stops the run.
cibles=()
en_cours=0
for cible in build-fuzz/fuzz/fuzz_*; do
    [ -x "$cible" ] || continue
    nom="$(basename "$cible")"
    dossier="$corpus/$nom"
    mkdir -p "$dossier"
    cp zelvdata/Niveaux.Dat zelvdata/mur.bmp zelvdata/cadeau.wav ecrans/ressources/titre.jpg \
        donnees/niveaux/niveau01.txt docs/exemple.partie "$dossier/"
    head -c 1500 /dev/zero >"$dossier/zeros"
    # A pack: the game's own levels in that form, and those shipped as packs.
    build/tools/niveaux/zelvik-niveaux-convertir zelvdata/Niveaux.Dat "$dossier/niveaux.zelvik"
    find zelvdata -maxdepth 1 -name '*.zelvik' -exec cp {} "$dossier/" \;
    # The editor's checks search what the player reaches on every input: that target gets half a
    # minute, so that it and the file reading, once a single target, keep about the time they had.
    duree=60
    [ "$nom" = fuzz_editeur ] && duree=30
    if ((en_cours >= jobs)); then
        wait -n
        en_cours=$((en_cours - 1))
    fi
    (
        set +e
        "$cible" -runs=20000 -max_total_time="$duree" -max_len=100000 -seed=1 "$dossier" \
            >"$corpus/$nom.journal" 2>&1
        echo $? >"$corpus/$nom.statut"
    ) &
    en_cours=$((en_cours + 1))
    cibles+=("$cible")
done
wait
for cible in "${cibles[@]}"; do
    nom="$(basename "$cible")"
    echo "-- $cible"
    statut="$(cat "$corpus/$nom.statut")"
    if [ "$statut" -ne 0 ]; then
        tail -n 60 "$corpus/$nom.journal"
        echo "$cible a échoué (code $statut)"
        exit 1
    fi
    tail -n 3 "$corpus/$nom.journal"
done

# Every suite above ended green (the script stops at the first failure): one line for both runs.
total=0
for n in $(sed -n 's/.* tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$journal"); do
    total=$((total + n))
done
echo "tests: ${total} passed, 0 failed"
