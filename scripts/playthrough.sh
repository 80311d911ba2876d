#!/usr/bin/env bash
# Plays the whole desktop exercise in a real window on a virtual X display: the window tests' scripted
# trainee (keyboard and mouse events only), with a screenshot at the start, with the first tool in hand,
# and at the start and end of every phase.
# Usage: scripts/playthrough.sh [BUILD_DIR] [SHOTS_DIR]   (defaults: build, playthrough-shots)
# MANIOBRA_PLAYTHROUGH_SIZES="1280x720,1920x1080" keeps every shot at those window sizes too (the window
# is resized for the shot and back).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shots="${2:-playthrough-shots}"
mkdir -p "$shots"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy MANIOBRA_PLAYTHROUGH_SHOTS="$(realpath "$shots")" \
    MANIOBRA_PLAYTHROUGH_SIZES="${MANIOBRA_PLAYTHROUGH_SIZES:-}" \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/tests/engine/window/maniobra_window_tests" --gtest_filter='DesktopSceneWindowTest.*'
echo "screenshots in $shots/"
