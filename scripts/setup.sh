#!/usr/bin/env bash
# Installs what the build and the tests need, when something is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev xvfb xauth python3-dbfread libquazip1-qt6-dev wv antiword unrtf fonts-symbola xdg-utils qt6-image-formats-plugins)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
