#!/usr/bin/env bash
# Writes the survivor screenshots to docs/ from the window (under Xvfb when there is no
# display):
# - the level-up cards of the level-up demo scene and the talent page of the menu;
# - from the bot's play, kept as a window input script and replayed in the window: the arena at
#   peak load at 420 s of level time (200 monsters, the spells of six level-ups, crystals) and
#   the final game over with its advert, give-up and menu buttons after more than 600 s of
#   level time (the replays take some minutes).
#   scripts/survivor-screenshots.sh [SEED]   (run from the repository root after a build)
set -euo pipefail
seed="${1:-11}"
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/app/vandrel"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/scripts/screenshot-helpers.sh"

# shot FILE SCENE SEED FRAMES [SCRIPT]: one frame of a fresh run (no saved settings) as docs/FILE.
shot() {
    rm -rf "$work/window"
    mkdir -p "$work/window"
    local script=()
    if [ -n "${5:-}" ]; then script=(--script "$5"); fi
    VANDREL_DATA_DIR="$work/window" SDL_AUDIODRIVER=dummy "${window[@]}" "$game" --scene "$2" \
        --size 960x540 --seed "$3" --frames "$4" "${script[@]}" --screenshot "$root/docs/$1" \
        >"$work/window.log"
    grep -m1 "^scene " "$work/window.log" || true
    echo "docs/$1: frame $4"
}

# The demo gains a level at 11 s, after the altar countdown, with the first monsters near.
shot survivor_levelup.png survivor_levelup_demo 7 700
# The menu's Talents tab (window pixels of a 960 x 540 window).
printf '30 click 95 280\n' >"$work/talents.script"
shot survivor_talents.png survivor 7 60 "$work/talents.script"

mkdir -p "$work/bot"
VANDREL_DATA_DIR="$work/bot" "$game" --headless --scene survivor --bot survivor --seed "$seed" \
    --record "$work/input.script" >"$work/bot.log"

peak="$(frame_of 'level time 420.0 s')"
game_over="$(frame_of 'final game over')"
shot survivor_peak.png survivor "$seed" "$peak" "$work/input.script"
shot survivor_game_over.png survivor "$seed" "$((game_over + 1))" "$work/input.script"
