#!/usr/bin/env bash
# Plays a whole exercise in a real window on a virtual X display: the window tests' scripted trainee
# (keyboard and mouse events only). The desktop exercise, started through "Jugar" and played under the
# locked pointer's crosshair, keeps a screenshot at its start and with the first tool in hand ("jugar-*"),
# and, from the whole playthrough, at the start, with the first tool in hand and at the start and end of
# every phase; the head-mounted one, played with the keyboard and mouse standing in for the headset and the
# controllers, one every three steps (the tool carried, then in its target) and at the end.
# "train" rides the desktop train scene and keeps the view from inside the carriage on the descent.
# Usage: scripts/playthrough.sh [BUILD_DIR] [SHOTS_DIR] [desktop|headset|train]
#        (defaults: build, playthrough-shots, desktop)
# MANIOBRA_PLAYTHROUGH_SIZES="1280x720,1920x1080" keeps every desktop shot at those window sizes too (the
# window is resized for the shot and back).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shots="${2:-playthrough-shots}"
case "${3:-desktop}" in
    desktop) tests='DesktopPlaythroughWindowTest.*' ;;
    headset) tests='OfflineSceneWindowTest.WholeManeuverWithKeyboardAndMouseAlone' ;;
    train) tests='TrainSceneWindowTest.TheValleyIsSeenThroughTheWindowsOnTheDescent' ;;
    *) echo "usage: $0 [BUILD_DIR] [SHOTS_DIR] [desktop|headset|train]" >&2; exit 2 ;;
esac
mkdir -p "$shots"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy MANIOBRA_PLAYTHROUGH_SHOTS="$(realpath "$shots")" \
    MANIOBRA_PLAYTHROUGH_SIZES="${MANIOBRA_PLAYTHROUGH_SIZES:-}" \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/tests/engine/window/maniobra_window_tests" --gtest_filter="$tests"
echo "screenshots in $shots/"
