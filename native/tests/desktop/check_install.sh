#!/usr/bin/env bash
# Installs one product of the build into a fresh prefix and checks what
# desktops read from it: the program, the desktop entry, the AppStream
# metainfo and the hicolor icons.
# Usage: check_install.sh BUILD_DIR KEY ICONS_DIR IDENTIFIER PROGRAM NAME
set -euo pipefail
build=$1 key=$2 icons=$3 id=$4 program=$5 name=$6

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --component "$key" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed"

for size in 16 24 32 48 64 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/$id.png
  cmp -s "$prefix/$icon" "$icons/png/$size.png" || fail "$icon is missing or not the ${size} px icon"
done

icon=share/icons/hicolor/scalable/apps/$id.svg
cmp -s "$prefix/$icon" "$icons/fonte/icone.svg" || fail "$icon is missing or not the scalable icon"

desktop=$prefix/share/applications/$id.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
  # The keys of the [Desktop Entry] group, untranslated.
  entry() { awk -F= -v key="$1" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key { print substr($0, length(key) + 2) }' "$desktop"; }
  for pair in "Type=Application" "Name=$name" "Icon=$id" "Exec=$program" "Terminal=false" "StartupWMClass=$id"; do
    [[ $(entry "${pair%%=*}") == "${pair#*=}" ]] || fail "$id.desktop: ${pair%%=*} is '$(entry "${pair%%=*}")', not '${pair#*=}'"
  done
else
  fail "share/applications/$id.desktop is not installed"
fi

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
  # The product has no homepage to name, which AppStream 1.0 warns of.
  strict=(--no-net --strict)
  [[ $(appstreamcli --version) =~ version:\ ([0-9]+)\. ]] && ((BASH_REMATCH[1] >= 1)) &&
    strict+=(--override=url-homepage-missing=pedantic)
  appstreamcli validate "${strict[@]}" "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
  version=$(sed -n 's/^project(orvane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$id.metainfo.xml has no release $version"
  for element in name summary p; do
    grep -q "<$element xml:lang=\"pt-BR\">" "$metainfo" || fail "$id.metainfo.xml has no pt-BR <$element>"
  done
  # The tree check also finds the desktop entry that the metainfo launches.
  appstreamcli validate-tree "${strict[@]}" "$prefix" || fail "appstreamcli rejects the installed tree"
else
  fail "share/metainfo/$id.metainfo.xml is not installed"
fi

((failures == 0)) || exit 1
echo "installed tree of $id is complete and valid"
