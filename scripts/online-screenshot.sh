#!/usr/bin/env bash
# The online mode's picture: the program's window in "OnlineScene", joined to the lobby of a second
# trainee who stands before it (the test peer holding its head and hands still on the host's start spot,
# as a trainee with no hands on the keyboard would; the one who joins starts on the spot across from it).
# Usage: scripts/online-screenshot.sh [BUILD_DIR] [FILE]   (defaults: build, docs/online.png)
#        MANIOBRA_SCREENSHOT_PORT sets the services' port on loopback (default 7793).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
file="${2:-docs/online.png}"
address="127.0.0.1:${MANIOBRA_SCREENSHOT_PORT:-7793}"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
"$build/app/services/maniobra-services" --listen "$address" >/dev/null &
pids+=($!)
sleep 0.5
# The host: its head over its start spot, facing the middle, 1.6 m before whoever joins.
"$build/tests/maniobra_online_peer" --services "$address" --stand 0,1.6,0,0 --seconds 60 >/dev/null &
pids+=($!)
sleep 3
SDL_AUDIODRIVER=dummy "$build/app/maniobra" --headset --scene OnlineScene --services "$address" \
    --screenshot "$file" --frames 300
