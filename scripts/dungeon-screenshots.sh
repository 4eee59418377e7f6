#!/usr/bin/env bash
# Plays level 1 of the dungeon with the bot headless, keeps its input as a window input
# script, then replays that input in the window (under Xvfb when there is no display) and
# writes three frames of the run to docs/: the battle with the first wave of monsters, the
# cards shown after the first cleared room and the victory panel.
#   scripts/dungeon-screenshots.sh [SEED]   (run from the repository root after a build)
set -euo pipefail
seed="${1:-11}"
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/app/vandrel"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/scripts/screenshot-helpers.sh"

mkdir -p "$work/bot"
VANDREL_DATA_DIR="$work/bot" "$game" --headless --scene dungeon --bot dungeon --seed "$seed" \
    --record "$work/input.script" >"$work/bot.log"

landed="$(frame_of 'monsters land')"
cards="$(frame_of 'the screen shows .*Overlay[26]')"
victory="$(frame_of 'Screen7Victory')"

shot() {
    rm -rf "$work/window"
    mkdir -p "$work/window"
    VANDREL_DATA_DIR="$work/window" SDL_AUDIODRIVER=dummy "${window[@]}" "$game" \
        --scene dungeon --seed "$seed" --script "$work/input.script" --frames "$1" \
        --screenshot "$root/docs/$2" >/dev/null
    echo "docs/$2: frame $1"
}
shot "$((landed + 150))" dungeon_battle.png
shot "$((cards + 1))" dungeon_level_cards.png
shot "$((victory + 1))" dungeon_level_victory.png
