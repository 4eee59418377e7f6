#!/usr/bin/env bash
# Plays the survivor mode with the bot headless, keeps its input as a window input script, then
# replays that input in the window (under Xvfb when there is no display) and writes the frame
# of the final game over to docs/: the game-over panel with its advert, give-up and menu buttons
# over the arena after more than 600 s of level time.
#   scripts/survivor-screenshots.sh [SEED]   (run from the repository root after a build)
set -euo pipefail
seed="${1:-11}"
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/app/vandrel"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bot"
VANDREL_DATA_DIR="$work/bot" "$game" --headless --scene survivor --bot survivor --seed "$seed" \
    --record "$work/input.script" >"$work/bot.log"

# The first frame of a line of the bot's log.
frame_of() {
    grep -m1 "$1" "$work/bot.log" | sed -E 's/^bot frame ([0-9]+):.*/\1/'
}
game_over="$(frame_of 'final game over')"

window=()
if [ -z "${DISPLAY:-}" ]; then window=(xvfb-run -a); fi
mkdir -p "$work/window"
VANDREL_DATA_DIR="$work/window" SDL_AUDIODRIVER=dummy "${window[@]}" "$game" \
    --scene survivor --seed "$seed" --script "$work/input.script" --frames "$((game_over + 1))" \
    --screenshot "$root/docs/survivor_game_over.png" >"$work/window.log"
grep -m1 "^scene survivor" "$work/window.log" || true
echo "docs/survivor_game_over.png: frame $((game_over + 1))"
