#!/usr/bin/env bash
# Installs every Debian package the project needs that is not yet present.
# Safe to run again; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache clang clang-format libclang-rt-14-dev lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-5compat-dev qt6-image-formats-plugins
  qt6-tools-dev-tools libgl-dev libbenchmark-dev libmuparser-dev libgsl-dev libeigen3-dev
  libboost-dev
  fonts-liberation2 fonts-crosextra-caladea fonts-dejavu-core fonts-dejavu-extra
  fonts-urw-base35 fontconfig adwaita-icon-theme
  xvfb xauth
  mathomatic
  wamerican wbritish wamerican-large wbritish-large miscfiles
  texlive-latex-base libreoffice-math poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  # Installed, or installed with trigger processing still to run.
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null \
    | grep -Eq "^install ok (installed|triggers-pending|triggers-awaited)$"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
