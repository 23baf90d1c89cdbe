#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
# The game keeps its files (dictionary, settings, saved game) in its current folder,
# so it is started in a data folder of the user's: $WORDLARK_HOME or ~/.local/share/wordlark.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
data="${WORDLARK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/wordlark}"
mkdir -p "$data"
cd "$data"
exec "$root/build/wordlark"
