#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libglm-dev libbullet-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # The window: SDL2, OpenGL (Mesa, also its software renderer for offscreen runs), the interface
    # toolkit with its SDL2 and OpenGL 3 back ends, PNG writing, the interface font.
    libsdl2-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libimgui-dev libstb-dev fonts-dejavu-core
    # A virtual display for scripts/playthrough.sh, which plays the exercise in a real window.
    xvfb xauth
    # Synthetic keyboard and mouse (xdotool) and a screen dump (xwd) for trying the program by hand there.
    xdotool x11-apps
    # Sound (the mixer), navigation meshes and crowds, the relay transport, the online services' HTTP
    # and JSON, keyed proofs (libssl), and clang for the network decoder's fuzz target.
    libsdl2-mixer-dev librecast-dev libenet-dev libcpp-httplib-dev nlohmann-json3-dev libssl-dev clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
