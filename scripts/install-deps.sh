#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, as root.
# Does nothing when everything is already there, so it is cheap to call first.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev
  nlohmann-json3-dev libbrotli-dev brotli
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils wmctrl
  ca-certificates mount dbus-daemon
  desktop-file-utils appstream lintian dpkg-dev file man-db
)
case "${1:-}" in
  --bench) packages+=(linux-perf valgrind procps python3) ;;
  # Debian 12's clang, with libFuzzer and the sanitizer run times, and the
  # symbolizer that turns a finding's stack into file and line.
  --fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages ${missing[*]}; run this script as root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock for a while (a second build on the
# same machine, an unattended upgrade); wait for it rather than fail.
lock_wait=(-o DPkg::Lock::Timeout=600)
apt-get "${lock_wait[@]}" update
apt-get "${lock_wait[@]}" install -y --no-install-recommends "${missing[@]}"
