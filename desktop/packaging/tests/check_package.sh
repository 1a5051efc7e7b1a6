#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks it the way Debian would: it
# holds exactly the expected files, depends on the package of every library the
# program links, passes lintian, and would install on a system that has none of its
# dependencies yet. Leaves the package and its unpacked files in OUT_DIR, for the
# test that starts the packaged program.
#
#   check_package.sh BUILD_DIR OUT_DIR EXPECTED_FILES PROGRAM
set -euo pipefail
build=$1 out=$2 expected=$3 program=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
packages=("$out"/*.deb)
[[ ${#packages[@]} -eq 1 ]] || { echo "FAIL: cpack made ${#packages[@]} packages" >&2; exit 1; }
deb=${packages[0]}

# What `cmake --install` installs, under /usr, and the two files Debian asks of
# every package.
{
  sed 's|^|usr/|' "$expected"
  printf '%s\n' "usr/share/doc/$program/changelog.gz" "usr/share/doc/$program/copyright"
} | LC_ALL=C sort > "$out/expected"
dpkg-deb --contents "$deb" | awk '$6 !~ /\/$/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort > "$out/contents"
diff -u "$out/expected" "$out/contents" || fail "the package holds other files than expected (- expected, + held)"

[[ $(dpkg-deb --field "$deb" Package) == "$program" ]] || fail "the package is not named $program"
dpkg-deb -x "$deb" "$out/root"
# Depends names packages with optional versions: "libc6 (>= 2.34), libgtk-3-0 (>= 3.21.4)".
depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g')
for library in $(readelf -d "$out/root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/[:,].*//' | sort -u)
  [[ -n $owners ]] || { fail "no installed package holds $library"; continue; }
  grep -qxF -f <(printf '%s\n' $owners) <<< "$depends" || fail "Depends names no package that holds $library:" $owners
done
if grep -q -- '-dev$' <<< "$depends"; then fail "Depends names a development package: $depends"; fi

if ! lintian --fail-on error,warning "$deb" > "$out/lintian.log" 2>&1; then
  cat "$out/lintian.log" >&2
  fail "lintian finds errors or warnings"
fi

# Resolves the package's dependencies against the archive as if nothing were
# installed, which is what apt-get install ./FILE.deb meets on a clean system; it
# needs the package lists that the set-up script's apt-get update fetched.
if ! apt-get --simulate --no-install-recommends -o Dir::State::status=/dev/null install "$deb" > "$out/apt.log" 2>&1 ||
   ! grep -q "^Inst $program " "$out/apt.log"; then
  cat "$out/apt.log" >&2
  fail "apt-get would not install the package on a clean system"
fi

exit $((failures > 0))
