#!/usr/bin/env bash
# Makes the Debian package from the current build into a temporary folder
# and checks what it holds and what it declares it needs.
# Usage: check_package.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$work/evlendirme_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work"; fail "no $deb"; }

[ "$(dpkg-deb -f "$deb" Package)" = evlendirme ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/evlendirme \
         ./usr/share/applications/tr.com.durv.evlendirme.desktop \
         ./usr/share/metainfo/tr.com.durv.evlendirme.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/tr.com.durv.evlendirme.png \
         ./usr/share/icons/hicolor/256x256/apps/tr.com.durv.evlendirme.png; do
  grep -qx "$f" <<<"$contents" || fail "missing $f"
done
# Nothing of the build's tests, benchmarks or tools goes into the package.
extra=$(grep -v -e '/$' <<<"$contents" | grep -v -x -e ./usr/bin/evlendirme -e './usr/share/applications/.*' \
        -e './usr/share/metainfo/.*' -e './usr/share/icons/hicolor/.*' || true)
[ -z "$extra" ] || fail "unexpected files: $extra"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6sql6-ibase libfbclient2 \
         firebird3.0-server-core firebird3.0-utils fonts-liberation2 libcurl4; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

dpkg-deb -x "$deb" "$work/root" || fail "cannot unpack"
desktop="$work/root/usr/share/applications/tr.com.durv.evlendirme.desktop"
grep -qx 'Name=Evlendirme' "$desktop" || fail "desktop Name"
grep -qx 'Exec=evlendirme' "$desktop" || fail "desktop Exec"
grep -qx 'Icon=tr.com.durv.evlendirme' "$desktop" || fail "desktop Icon"
grep -qE '^Categories=(.*;)?Office;' "$desktop" || fail "desktop category"
grep -q '^Comment=.*[ığüşöçİĞÜŞÖÇâ]' "$desktop" || fail "desktop Comment is not Turkish"

for size in 48 256; do
  png="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tr.com.durv.evlendirme.png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$size icon is no PNG"
  w=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w" = "$size $size" ] || fail "$size icon is $w"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$work/df.log" 2>&1 || { cat "$work/df.log"; fail "desktop entry does not validate"; }
  [ ! -s "$work/df.log" ] || { cat "$work/df.log"; fail "desktop entry has hints"; }
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/tr.com.durv.evlendirme.metainfo.xml" \
    >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "AppStream metadata does not validate"; }
fi

# The packaged program is the program: it starts and answers --help.
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/evlendirme" --help | grep -q -- '--backup' || fail "packaged program --help"
echo "PASS: $deb"
