# Shared by the screenshot scripts (sourced, not run): the window command, run under Xvfb when
# there is no display, and the first frame of a line of a bot's log.
#   source "$root/scripts/screenshot-helpers.sh"   (needs $work/bot.log for frame_of)

window=()
if [ -z "${DISPLAY:-}" ]; then window=(xvfb-run -a); fi

# frame_of PATTERN: the frame number of the first line of $work/bot.log matching PATTERN.
frame_of() {
    grep -m1 "$1" "$work/bot.log" | sed -E 's/^bot frame ([0-9]+):.*/\1/'
}
