#!/usr/bin/env bash
# Builds the network decoder's fuzz target with clang and runs it for RUNS inputs (default 200000),
# starting from one encoded message of every kind. Usage: scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200000}"
build=build-fuzz
cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "${JOBS:-4}" > /dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
# Seeds: a valid message of every kind (version 1, type, little-endian body length, body).
seed() { printf "$2" > "$corpus/$1"; }
seed challenge '\x01\x01\x10\x00AAAAAAAAAAAAAAAA'
seed welcome '\x01\x03\x08\x00\x02\x00\x00\x00\x01\x00\x00\x00'
seed joined '\x01\x05\x05\x00\x02\x00\x00\x00\x01'
seed forward '\x01\x07\x09\x00\x00\x00\x00\x00\x03\x00\x01\x11\x00'
seed spawn '\x01\x10\x0f\x00\x01\x00\x00\x00\x02\x00\x00\x00\x06Avatar'
seed transform '\x01\x12\x25\x00\x01\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
seed animator '\x01\x13\x12\x00\x01\x00\x00\x00\x01\x05\x00\x00\x00\x01\x04Grip\x00\x00\x80\x3f'
"./$build/message_decoder_fuzz" -runs="$runs" -max_len=1300 "$corpus" 2>&1 | tail -n 3
