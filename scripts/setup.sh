#!/usr/bin/env bash
# Installs the Debian packages the project needs (only the missing ones), then configures
# and builds the requested flavours.
# Usage: scripts/setup.sh [--packages-only] [flavour ...]   flavours: release asan tsan noqt
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev qt6-webengine-dev
  libcurl4-openssl-dev libpcre2-dev libsqlite3-dev sqlite3 libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libpugixml-dev python3-xlrd python3-openpyxl
  libsecret-1-dev libsodium-dev python3-aiosmtpd openssl
  fonts-wqy-microhei xvfb xauth python3 curl locales nginx
  x11-xserver-utils
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The settings tests read numbers under a locale that writes decimals with a comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

if [ "${1:-}" = "--packages-only" ]; then exit 0; fi

root=$(cd "$(dirname "$0")/.." && pwd)
flavours=("$@")
((${#flavours[@]})) || flavours=(release)
for flavour in "${flavours[@]}"; do
  cmake --preset "$flavour" -S "$root" >/dev/null
  cmake --build --preset "$flavour"
done
