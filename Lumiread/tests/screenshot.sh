#!/usr/bin/env bash
# Starts the viewer on its own display with a document, keeps a picture of
# the screen in the build folder and closes the viewer again. Without a
# document: the sample document (when the build made it) into
# Lumiread-screen.png.
# Usage: screenshot.sh <tools folder> <bin folder> [document picture]
#   (document relative to the bin folder, picture a file name in it)
set -euo pipefail
tools=$1
bin=$2
document=${3:-samples/sample.wqb}
picture=${4:-Lumiread-screen.png}
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source "$tools/wine-env"
wine_env_for "$bin/Lumiread.exe"
cd "$bin"
args=()
if [ -f "$document" ]; then
  doc=$(realpath "$document")
  args=("Z:${doc//\//\\}")  # Wine maps the Unix root to drive Z:
elif [ $# -ge 3 ]; then
  echo "screenshot: no such document: $document" >&2
  exit 1
fi
# Not on CTest's pipe: Wine's services started on the way would hold it open.
"$WINE_LOADER" ./Lumiread.exe "${args[@]}" >/dev/null 2>&1 </dev/null &
viewer=$!
sleep 10  # start-up, the two-second splash and the first page
import -window root "$bin/$picture"
kill "$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true
# A screen with more than a few colours shows the window.
colours=$(identify -format '%k' "$bin/$picture")
echo "screen colours: $colours"
[ "$colours" -gt 8 ]
