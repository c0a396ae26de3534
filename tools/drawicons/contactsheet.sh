#!/bin/sh
# Lays the drawn pictures out on one sheet to look at them together:
#   contactsheet.sh <image dir> <output.png> [scale percent, default 300] [file glob, default *.png]
# Needs ImageMagick (montage).
set -eu
dir=$1 out=$2 scale=${3:-300} glob=${4:-*.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$dir"
for f in $glob; do
    [ -f "$f" ] || continue
    mkdir -p "$tmp/$(dirname "$f")"
    convert "$f" -filter point -resize "$scale%" "$tmp/$f"
done
cd "$tmp"
montage -label '%t' -font DejaVu-Sans -pointsize 10 -background '#ffffff' -geometry '+6+6' -tile 8x $glob "$out"
