#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against, when any is missing.
# Sourced by ./play and ./test.
KNIFE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev libopenal-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)

knife_ensure_deps() {
  local missing=()
  for p in "${KNIFE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
