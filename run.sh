#!/usr/bin/env bash
# Installs what is missing, builds, and runs the default scene: in a window when a display
# exists, otherwise headless with a screenshot.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DIPELMAR_WERROR=OFF -DIPELMAR_SANITIZE=OFF -DIPELMAR_TESTS=OFF -DIPELMAR_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target ipelmar
# The build writes the sample content (documents, pictures, sounds) beside the executable.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  # A --frames of the caller's own replaces the 600 (the program refuses it twice).
  frames=600
  defaults=(--frames 600)
  args=("$@")
  for ((i = 0; i < ${#args[@]}; i++)); do
    if [ "${args[i]}" = "--frames" ] && [ $((i + 1)) -lt ${#args[@]} ]; then
      frames=${args[i + 1]}
      defaults=()
    fi
  done
  if [[ "$frames" =~ ^[0-9]+$ ]] && [ "$frames" -gt 0 ]; then
    echo "No display found: running headless for $frames frames; the last frame goes to build/screenshot.png"
    defaults+=(--screenshot "$((10#$frames - 1)):build/screenshot.png")
  fi
  exec build/ipelmar --headless "${defaults[@]}" "$@"
fi
exec build/ipelmar "$@"
