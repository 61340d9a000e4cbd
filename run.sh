#!/usr/bin/env bash
# Installs what is missing, builds, and runs the default scene: in a window when a display
# exists, otherwise headless with a screenshot.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DIPELMAR_TESTS=OFF -DIPELMAR_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target ipelmar
# The build writes the sample content (documents, pictures, sounds) beside the executable.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: running headless for 600 frames; the last frame goes to build/screenshot.png"
  exec build/ipelmar --headless --frames 600 --screenshot 599:build/screenshot.png "$@"
fi
exec build/ipelmar "$@"
