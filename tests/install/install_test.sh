#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what desktops read from it.
set -euo pipefail
support=$(dirname "$0")/../support
source "$support/skip_policy.sh"
need_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream identify:imagemagick
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.obverso.Obverso
expected=(
    "games/obverso"
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/icons/hicolor/32x32/apps/$id.png"
    "share/man/man6/obverso.6.gz"
    "share/doc/obverso/copyright"
    "share/doc/obverso/changelog.gz"
)
# Every language's catalogue, for the window's gettext.
while read -r language; do
    if [[ -n "$language" && "$language" != \#* ]]; then
        expected+=("share/locale/$language/LC_MESSAGES/obverso.mo")
    fi
done <"$support/../../po/LINGUAS"
status=0
for file in "${expected[@]}"; do
    if [[ ! -s "$prefix/$file" ]]; then
        echo "missing after install: $file"
        status=1
    fi
done
[[ -x "$prefix/games/obverso" ]] || { echo "games/obverso is not executable"; status=1; }

desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || status=1

# The launcher names the installed program and icon.
grep -qx "Exec=obverso" "$prefix/share/applications/$id.desktop" || { echo "Exec is not obverso"; status=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon is not $id"; status=1; }
# The launcher and the metadata carry each catalogue's translations.
/usr/bin/python3 "$support/translations.py" "$prefix/share" || status=1
size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/32x32/apps/$id.png")
[[ "$size" == 32x32 ]] || { echo "the PNG icon is $size, not 32x32"; status=1; }

exit $status
