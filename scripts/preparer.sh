#!/usr/bin/env bash
# Installs what the build needs (Debian 12), then configures and builds the game in build/.
# Usage: scripts/preparer.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-translations-l10n libsdl2-mixer-dev libjpeg62-turbo-dev fonts-dejavu-core
    clang libclang-rt-14-dev
    xvfb xauth x11-apps x11-utils openbox imagemagick python3 libxtst6
    desktop-file-utils appstream dpkg-dev file shared-mime-info libglib2.0-bin
)

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        manquants+=("$p")
    fi
done
if ((${#manquants[@]})); then
    echo "Installation de : ${manquants[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j "$(nproc)"
