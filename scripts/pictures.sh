#!/usr/bin/env bash
# Makes every picture the README shows from the program as it is: the menus, the lobby and the train
# scenes with --screenshot; the desktop exercise (started through its menu, at two window sizes), the
# head-mounted exercise and the carriage on its ride from the window tests' playthroughs under Xvfb; the
# online scene with scripts/online-screenshot.sh. Look at every picture before committing them.
# Usage: scripts/pictures.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-docs}"
program="$build/app/maniobra"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
export SDL_AUDIODRIVER=dummy
mkdir -p "$out/screenshots"

# The main menus, the lobby at the lightning's flash, the train scenes at their platform.
"$program" --screenshot "$out/menu.png" --frames 30
"$program" --headset --scene OfflineScene --screenshot "$out/offline-menu.png" --frames 30
"$program" --headset --scene LobbyScene --screenshot "$out/lobby.png" --frames 304
"$program" --scene EscenaTrenWindows --screenshot "$out/screenshot-train-desktop.png" --frames 30
"$program" --scene EscenaTrenVR --screenshot "$out/screenshot-train-headset.png" --frames 30

# The desktop exercise, at 1280x720 and 1920x1080: its start through "Jugar" and the first tool in hand,
# and the second phase's start from the whole playthrough, all under the locked pointer's crosshair. The
# start at 1280x720 is the README's first picture.
MANIOBRA_PLAYTHROUGH_SIZES=1280x720,1920x1080 scripts/playthrough.sh "$build" "$shots/desktop" desktop
for size in 1280x720 1920x1080; do
    cp "$shots/desktop/jugar-inicio-$size.png" "$out/screenshots/desktop-start-$size.png"
    cp "$shots/desktop/jugar-herramienta-en-mano-$size.png" "$out/screenshots/desktop-tool-held-$size.png"
    cp "$shots/desktop/fase1-inicio-$size.png" "$out/screenshots/desktop-phase-change-$size.png"
done
cp "$shots/desktop/jugar-inicio-1280x720.png" "$out/screenshot.png"

# The head-mounted exercise with the keyboard and mouse standing in: the first tool carried to its socket.
scripts/playthrough.sh "$build" "$shots/headset" headset
carried="$(ls "$shots/headset/"*-llevando.png | head -n 1)"
cp "$carried" "$out/headset-screenshot.png"

# Inside the carriage on the descent into the valley, at 1280x720.
scripts/playthrough.sh "$build" "$shots/train" train
cp "$shots/train/tren-bajada-1280x720.png" "$out/screenshot-train-ride.png"

# Online: joined to a second trainee standing before the spawn point.
scripts/online-screenshot.sh "$build" "$out/online.png"
echo "pictures in $out/"
