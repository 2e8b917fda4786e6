#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
# Usage: install-deps.sh build|test|bench|fuzz
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
case "${1:-build}" in
  test) packages+=(googletest libgtest-dev libx11-dev xvfb xdotool x11-utils imagemagick) ;;
  bench) packages+=(libbenchmark-dev libx11-dev libxtst-dev xvfb xdotool x11-utils jq) ;;
  # libFuzzer's runtime for Debian's default clang (14)
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
