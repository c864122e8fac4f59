#!/usr/bin/env bash
# Starts the viewer on its own display with the sample document (when the
# build made it), keeps a picture of the screen in the build folder
# (Lumiread-screen.png) and closes the viewer again.
# Usage: screenshot.sh <tools folder> <bin folder>
set -euo pipefail
tools=$1
bin=$2
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source "$tools/wine-env"
wine_env_for "$bin/Lumiread.exe"
cd "$bin"
args=()
if [ -f samples/sample.wqb ]; then
  doc=$(realpath samples/sample.wqb)
  args=("Z:${doc//\//\\}")  # Wine maps the Unix root to drive Z:
fi
"$WINE_LOADER" ./Lumiread.exe "${args[@]}" &
viewer=$!
sleep 10  # start-up, the two-second splash and the first page
import -window root "$bin/Lumiread-screen.png"
kill "$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true
# A screen with more than a few colours shows the window.
colours=$(identify -format '%k' "$bin/Lumiread-screen.png")
echo "screen colours: $colours"
[ "$colours" -gt 8 ]
