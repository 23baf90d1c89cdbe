#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. It keeps its files (dictionary,
# settings, saved game) in $WORDLARK_HOME when that is set, otherwise in the desktop's
# data folder ($XDG_DATA_HOME/wordlark, by default ~/.local/share/wordlark).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
if [ -n "${WORDLARK_HOME:-}" ]; then
  exec "$root/build/wordlark" --data-dir "$WORDLARK_HOME"
fi
exec "$root/build/wordlark" --home
