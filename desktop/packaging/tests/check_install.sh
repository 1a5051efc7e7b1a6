#!/usr/bin/env bash
# Installs a build tree into a fresh prefix and checks what lands there: exactly
# the expected files, each accepted by the desktop's own validators and naming the
# others as the desktop looks them up. Then the uninstall target must remove every
# one of them.
#
#   check_install.sh BUILD_DIR EXPECTED_FILES APP_ID PROGRAM
set -euo pipefail
build=$1 expected=$2 app_id=$3 program=$4

work=$(mktemp -d)
manifest="$build/install_manifest.txt"
# The uninstall target reads the build tree's manifest, which this install
# replaces; a developer's own install must stay removable afterwards.
[[ -e $manifest ]] && cp "$manifest" "$work/manifest.kept"
restore() {
  if [[ -e $work/manifest.kept ]]; then cp "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
files_under() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
if ! diff -u <(LC_ALL=C sort "$expected") <(files_under "$prefix"); then
  fail "the installed files are not the expected ones (- expected, + installed)"
fi

desktop_entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
manual="$prefix/share/man/man1/$program.1.gz"

desktop-file-validate "$desktop_entry" || fail "desktop-file-validate rejects $desktop_entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# What Debian's checks run on manual pages: any warning of the formatter is a fault.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null) ||
  fail "man cannot format $manual"
[[ -z $warnings ]] || fail "the manual page has errors: $warnings"
zgrep -q "^$program \\\\- " "$manual" || fail "the manual page's NAME does not name $program"

# The desktop matches the running window with its entry by StartupWMClass, and
# finds the icon and the metadata by the same identifier.
entry() { sed -n "s/^$1=//p" "$desktop_entry"; }
[[ $(entry Exec) == "$program" && -x $prefix/bin/$program ]] || fail "Exec=$(entry Exec) is not the installed $program"
[[ $(entry StartupWMClass) == "$app_id" ]] || fail "StartupWMClass=$(entry StartupWMClass) is not $app_id"
[[ $(entry Icon) == "$app_id" ]] || fail "Icon=$(entry Icon) is not $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $app_id.desktop"
grep -q "<binary>$program</binary>" "$metainfo" || fail "the metadata does not provide $program"

for icon in "$prefix"/share/icons/hicolor/*/apps/"$app_id".*; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  description=$(file -b "$icon")
  if [[ $size == scalable ]]; then
    [[ $description == SVG* ]] || fail "$icon is no SVG: $description"
  else
    [[ $description == "PNG image data, ${size/x/ x }, "* ]] || fail "$icon is no $size PNG: $description"
  fi
done

cmake --build "$build" --target uninstall > "$work/uninstall.log"
left=$(files_under "$prefix")
[[ -z $left ]] || fail "uninstall left files behind: $left"
[[ ! -e $manifest ]] || fail "uninstall kept the manifest of what it removed"

# Packagers install below DESTDIR, and the manifest lists the paths without it.
staged="$work/staged"
DESTDIR=$staged cmake --install "$build" --prefix /opt/tovrel > "$work/install-staged.log"
if ! diff -u <(sed 's|^|opt/tovrel/|' "$expected" | LC_ALL=C sort) <(files_under "$staged"); then
  fail "the files installed below DESTDIR are not the expected ones (- expected, + installed)"
fi
DESTDIR=$staged cmake --build "$build" --target uninstall > "$work/uninstall-staged.log"
left=$(files_under "$staged")
[[ -z $left ]] || fail "uninstall below DESTDIR left files behind: $left"

exit $((failures > 0))
