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
  python3 python3-websockets
)
# The local terminal's npm packages need a Node.js with npm, any will do; a machine
# that has none gets Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(linux-perf valgrind procps python3-xlib)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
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

# The local terminal's xterm.js, exactly as its lockfile pins it. npm ci starts
# from scratch, so it runs only when the lockfile changed since the last install.
# Its report goes to standard error: the bench prints its table on standard output.
terminal="$(cd "$(dirname "$0")/.." && pwd)/local-terminal"
installed_lock="$terminal/node_modules/.installed-package-lock.json"
if ! cmp -s "$terminal/package-lock.json" "$installed_lock"; then
  (cd "$terminal" && npm ci --no-audit --no-fund >&2)
  cp "$terminal/package-lock.json" "$installed_lock"
fi
