#!/usr/bin/env bash
# Plays the whole desktop exercise in a real window on a virtual X display: the window tests' scripted
# trainee (keyboard and mouse events only), with a screenshot at the start and end of every phase.
# Usage: scripts/playthrough.sh [BUILD_DIR] [SHOTS_DIR]   (defaults: build, playthrough-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shots="${2:-playthrough-shots}"
mkdir -p "$shots"
SDL_VIDEODRIVER=x11 MANIOBRA_PLAYTHROUGH_SHOTS="$(realpath "$shots")" \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/tests/engine/window/maniobra_window_tests" --gtest_filter='DesktopSceneWindowTest.*'
echo "screenshots in $shots/"
