#!/usr/bin/env bash
# Installs the build into a scratch folder and runs the desktop's validators on what lands
# there: the menu entry, the AppStream data, and that the icon and manual page are in place.
set -euo pipefail
build="$1"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr > /dev/null
share="$dest/usr/share"
for f in "$dest/usr/bin/wordlark" "$share/applications/wordlark.desktop" \
         "$share/icons/hicolor/scalable/apps/wordlark.svg" \
         "$share/icons/hicolor/48x48/apps/wordlark.png" "$share/man/man6/wordlark.6" \
         "$share/metainfo/org.wordlark.Wordlark.metainfo.xml"; do
  [ -s "$f" ] || { echo "missing: $f"; exit 1; }
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$share/applications/wordlark.desktop"
  echo "desktop-file-validate: passed"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$share/metainfo/org.wordlark.Wordlark.metainfo.xml"
fi
"$dest/usr/bin/wordlark" --version
echo "1 passed, 0 failed"
