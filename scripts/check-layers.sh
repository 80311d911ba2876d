#!/usr/bin/env bash
# Fails on any include of engine/, src/, scenes/ or app/ that goes up or sideways:
#   engine -> src, scenes or app;
#   engine's lower floors -> higher ones, and between the folders of a floor whose folders stand apart,
#     with the floors read from the table in docs/architecture.md (an engine folder on no floor fails too);
#   one src subsystem -> another (shared code goes to src/common, which includes no subsystem);
#   src -> scenes or app, scenes -> app, src or scenes -> engine/window (only the program links it);
#   any include that climbs with "..".
# tests/ and bench/ stand above everything and are not checked.
#
# Usage: scripts/check-layers.sh [ROOT]     check the tree at ROOT (the repository by default)
#        scripts/check-layers.sh --self-test plant violations in a scratch tree and check that each fails
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"

# Known violations, each named, to be deleted once mended. An entry is: name, the including file, then
# the included files it may name.
#
# core-names-its-features: the engine's constructor registers the rig, physics and navigation systems
# and Engine.h offers the shorthands Physics(), Navigation() and Rig(), so the core names three features
# above it. Delete it when the built-in systems are registered from outside the core.
exceptions=(
    "core-names-its-features engine/core/Engine.h engine/physics/PhysicsSystem.h engine/nav/NavigationSystem.h engine/xr/RigSystem.h"
)

# Prints "folder floor apart" for each engine folder in the floor table (apart: 1 when the folders of
# that floor may not include each other).
read_floors() {
    awk '
        /<!-- engine floors/ { table = 1; next }
        table && /^\|/ {
            n = split($0, cell, "|")
            floor = cell[2]; gsub(/[ \t]/, "", floor)
            if (floor !~ /^[0-9]+$/) next
            apart = (cell[4] ~ /none/) ? 1 : 0
            count = split(cell[3], folders, ",")
            for (i = 1; i <= count; i++) {
                f = folders[i]; gsub(/[ \t`]/, "", f)
                if (f != "") print f, floor, apart
            }
            seen = 1
            next
        }
        table && seen { exit }
    ' "$1"
}

check() {
    local root="$1"
    local doc="$root/docs/architecture.md"
    if [[ ! -f "$doc" ]]; then
        echo "check-layers: no $doc to read the engine's floors from" >&2
        return 2
    fi
    declare -A floor=() apart=()
    local f n a
    while read -r f n a; do
        floor[$f]=$n
        apart[$n]=$a
    done < <(read_floors "$doc")
    if [[ ${#floor[@]} -eq 0 ]]; then
        echo "check-layers: docs/architecture.md has no engine floor table" >&2
        return 2
    fi
    declare -A allowed=() used=()
    local entry name from targets to
    for entry in "${exceptions[@]}"; do
        read -r name from targets <<<"$entry"
        for to in $targets; do allowed["$from $to"]=$name; done
    done

    local bad=0 checked=0 file line target why src dst
    while IFS=: read -r file line target; do
        target="${target#*include}"
        target="${target#*[\"<]}"
        target="${target%%[\">]*}"
        why=""
        src="${file%%/*}"
        dst="${target%%/*}"
        if [[ "$target" == ../* || "$target" == */../* ]]; then
            why="climbs with \"..\": includes go from the repository's root"
        elif [[ "$target" != */* || ! "$dst" =~ ^(engine|src|scenes|app)$ ]]; then
            continue  # beside the file itself, or not one of ours
        else
            local srcPart="${file#*/}" dstPart="${target#*/}"
            srcPart="${srcPart%%/*}"
            dstPart="${dstPart%%/*}"
            case "$src>$dst" in
                engine\>src | engine\>scenes | engine\>app)
                    why="engine/$srcPart includes the $dst layer above it" ;;
                engine\>engine)
                    if [[ "$srcPart" != "$dstPart" ]]; then
                        if [[ -z "${floor[$srcPart]:-}" ]]; then
                            why="engine/$srcPart is on no floor of docs/architecture.md"
                        elif [[ -z "${floor[$dstPart]:-}" ]]; then
                            why="engine/$dstPart is on no floor of docs/architecture.md"
                        elif ((floor[$dstPart] > floor[$srcPart])); then
                            why="engine/$srcPart (floor ${floor[$srcPart]}) includes a higher floor (${floor[$dstPart]})"
                        elif ((floor[$dstPart] == floor[$srcPart] && apart[${floor[$srcPart]}] == 1)); then
                            why="engine/$srcPart and engine/$dstPart stand apart on floor ${floor[$srcPart]}"
                        fi
                    fi ;;
                src\>src)
                    if [[ "$srcPart" != "$dstPart" && "$dstPart" != common ]]; then
                        if [[ "$srcPart" == common ]]; then
                            why="src/common includes the subsystem src/$dstPart"
                        else
                            why="src/$srcPart includes another subsystem, src/$dstPart (shared code goes to src/common)"
                        fi
                    fi ;;
                src\>scenes | src\>app | scenes\>app)
                    why="the $src layer includes the $dst layer above it" ;;
            esac
            if [[ -z "$why" && "$target" == engine/window/* && "$src" =~ ^(src|scenes)$ ]]; then
                why="the $src layer includes the window, which only the program links"
            fi
        fi
        checked=$((checked + 1))
        if [[ -n "$why" ]]; then
            if [[ -n "${allowed["$file $target"]:-}" ]]; then
                used["$file $target"]=1
                continue
            fi
            echo "$file:$line: includes \"$target\": $why"
            bad=$((bad + 1))
        fi
    done < <(cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' engine src scenes app 2>/dev/null || true)

    local key
    for key in "${!allowed[@]}"; do
        [[ -n "${used[$key]:-}" ]] || echo "check-layers: exception ${allowed[$key]} no longer needed for $key: delete it" >&2
    done
    if ((bad > 0)); then
        echo "check-layers: $bad include(s) go up or sideways" >&2
        return 1
    fi
    echo "check-layers: $checked includes of our own go down"
}

self_test() {
    local scratch failures=0
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' RETURN
    # A tree that holds to the layers, with the real floor table.
    plant() {  # plant FILE INCLUDE...: an include in angle brackets is written as given
        local file="$scratch/tree/$1" name
        mkdir -p "$(dirname "$file")"
        for name in "${@:2}"; do
            if [[ "$name" == \<* ]]; then echo "#include $name"; else echo "#include \"$name\""; fi
        done >>"$file"
    }
    fresh() {
        rm -rf "$scratch/tree"
        mkdir -p "$scratch/tree/docs"
        cp "$repo/docs/architecture.md" "$scratch/tree/docs/"
        plant engine/math/Math.h "engine/math/Other.h"
        plant engine/scene/Scene.h "engine/core/Engine.h" "engine/math/Math.h" "engine/routine/Routine.h"
        plant engine/core/Engine.h "engine/scene/Scene.h" "engine/physics/PhysicsSystem.h" \
            "engine/nav/NavigationSystem.h" "engine/xr/RigSystem.h"
        plant engine/physics/PhysicsWorld.cpp "engine/core/Engine.h" "engine/physics/RigidBody.h"
        plant engine/xr/RigSystem.h "engine/physics/PhysicsWorld.h" "engine/ui/Button.h"
        plant engine/window/Window.cpp "engine/xr/RigSystem.h" "engine/ui/Button.h"
        plant src/common/EasedRotation.h "engine/scene/Ref.h"
        plant src/maneuver_vr/Lever.cpp "src/common/EasedRotation.h" "src/maneuver_vr/Lever.h" "Lever.h"
        plant src/maneuver_desktop/DetectarClic.cpp "src/common/EasedRotation.h"
        plant scenes/DesktopScene.cpp "src/maneuver_desktop/DetectarClic.h" "scenes/kit/SceneBuilder.h"
        plant app/main.cpp "scenes/BuildList.h" "engine/window/Window.h" "CommandLine.h"
    }
    expect() {  # expect pass|fail, what, [file include]
        local want="$1" what="$2" out rc=0
        fresh
        [[ $# -gt 2 ]] && plant "$3" "$4"
        out="$(check "$scratch/tree" 2>&1)" || rc=$?
        if [[ "$want" == pass && $rc -ne 0 ]] || [[ "$want" == fail && $rc -ne 1 ]] ||
           [[ "$want" == fail && "$out" != *"$3"*"${4//[<>]/}"* ]]; then
            echo "self-test: $what: expected $want, got exit $rc:"
            sed 's/^/    /' <<<"$out"
            failures=$((failures + 1))
        fi
    }
    expect pass "a tree that holds to the layers, with the named exception"
    expect fail "a lower engine floor includes a higher one" engine/scene/Scene.cpp "engine/physics/RigidBody.h"
    expect fail "the core includes a feature outside the exception" engine/core/Engine.cpp "engine/xr/RigSystem.h"
    expect fail "two features on one floor" engine/physics/PhysicsWorld.cpp "engine/nav/NavMesh.h"
    expect fail "a floor below the rig includes it" engine/ui/Button.cpp "engine/xr/RayPress.h"
    expect fail "an engine folder on no floor" engine/newthing/Thing.h "engine/core/Engine.h"
    expect fail "the engine includes the system" engine/core/Engine.cpp "src/maneuver_vr/Lever.h"
    expect fail "the window includes a scene" engine/window/WindowLoop.cpp "scenes/BuildList.h"
    expect fail "one subsystem includes another" src/maneuver_desktop/DetectarClic.cpp "src/maneuver_vr/Lever.h"
    expect fail "src/common includes a subsystem" src/common/EasedRotation.cpp "src/maneuver_vr/Lever.h"
    expect fail "the system includes a scene" src/menus/GUI.cpp "scenes/BuildList.h"
    expect fail "the system includes the window" src/menus/GUI.cpp "engine/window/Window.h"
    expect fail "the scenes include the program" scenes/BuildList.cpp "app/CommandLine.h"
    expect fail "an include that climbs" src/menus/GUI.cpp "../../scenes/BuildList.h"
    expect fail "an upward include in angle brackets" src/menus/GUI.cpp "<scenes/BuildList.h>"
    if ((failures > 0)); then
        echo "check-layers self-test: $failures case(s) wrong" >&2
        return 1
    fi
    echo "check-layers self-test: every planted violation fails, the clean tree passes"
}

if [[ "${1:-}" == --self-test ]]; then
    self_test
else
    check "${1:-$repo}"
fi
