#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing; quiet
# when nothing is. Elsewhere it names what to install and leaves it to you.
# Usage: install-deps.sh GROUP...   (build, test, bench, fuzz, deb, web)
set -euo pipefail

# What every group builds with, and what builds and tests the web page.
base=(g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev)
web=(cmake make emscripten nodejs node-terser chromium chromium-driver python3-selenium python3-pil)

packages=()
for group in "${@:-build}"; do
  case "$group" in
    build) packages+=("${base[@]}") ;;
    test) packages+=("${base[@]}" "${web[@]}"
                     googletest libgtest-dev libbenchmark-dev libx11-dev libxtst-dev xvfb xdotool x11-utils imagemagick openbox
                     debhelper dpkg-dev lintian groff-base desktop-file-utils appstream
                     shared-mime-info xdg-utils libfile-mimeinfo-perl tiled) ;;
    bench) packages+=("${base[@]}" libbenchmark-dev libx11-dev libxtst-dev xvfb xdotool x11-utils jq) ;;
    deb) packages+=("${base[@]}" debhelper dpkg-dev lintian) ;;
    # libFuzzer's runtime for Debian's default clang (14)
    fuzz) packages+=("${base[@]}" clang libclang-rt-14-dev) ;;
    # The web page's build, and the browser and client its test drives
    web) packages+=("${web[@]}") ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "Not a Debian-based system: please install these packages (or your system's equivalents) yourself:"
  printf '  %s\n' $(printf '%s\n' "${packages[@]}" | sort -u)
  exit 0
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
