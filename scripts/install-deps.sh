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
  ca-certificates mount dbus-daemon at-spi2-core
  desktop-file-utils appstream lintian dpkg-dev file man-db
  nodejs npm clang-format
  python3 python3-websockets
)
case "${1:-}" in
  --bench) packages+=(linux-perf valgrind procps python3-xlib) ;;
  # Debian 12's clang, with libFuzzer and the sanitizer run times, and the
  # symbolizer that turns a finding's stack into file and line.
  --fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
esac

# A name counts as there when an installed package has it or provides it: a
# node from another archive may bring its own npm, which Debian's would replace.
present=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}, ${Provides}\n' |
  awk -F'|' '$1 ~ /^ii/ { n = split($2, names, ", "); for (i = 1; i <= n; i++) { sub(/ .*/, "", names[i]); print names[i] } }')
missing=()
for package in "${packages[@]}"; do
  grep -qxF "$package" <<<"$present" || missing+=("$package")
done

if [[ ${#missing[@]} -gt 0 ]]; then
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
fi

# npm packages, each folder's pinned by its lockfile, into its node_modules: the
# page scripts' linter at the root, xterm.js for the local terminal. npm leaves
# its own copy of the lockfile there once it is done. Its report goes to
# standard error, since the bench prints its table on standard output.
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in "$root" "$root/local-terminal"; do
  if [[ ! "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ]]; then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >&2)
  fi
done
