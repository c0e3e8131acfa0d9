#!/usr/bin/env bash
# Fresh-machine set-up: installs what is missing, builds, then plays the game or runs every test.
#   bash setup.sh play    # install, build and start the game
#   bash setup.sh test    # install, build and run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libsdl2-mixer-dev libfluidsynth-dev
          libgtest-dev libgmock-dev libbenchmark-dev timgm6mb-soundfont fonts-liberation fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake --preset default
cmake --build --preset default --parallel "$(nproc)"

case "${1:-test}" in
  play) exec ./build/bin/pelnoslot ;;
  test) ctest --preset default --parallel "$(nproc)" ;;
  *) echo "usage: bash setup.sh play|test" >&2; exit 2 ;;
esac
