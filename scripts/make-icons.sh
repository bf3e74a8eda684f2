#!/usr/bin/env bash
# Draws the application icon (a saffron dharma wheel on a maroon tile) at the sizes the executable,
# the tray and the desktop's icon theme need, the station logo (the wheel on white) used by the UI,
# and the Windows icon file.
# The images are committed; run this again only to change the artwork.
set -euo pipefail
cd "$(dirname "$0")/.."

saffron='#E8853F'
saffron_deep='#C45E1A'
gold='#F0C060'
maroon='#8B1A1A'
maroon_deep='#5A0E0E'

# The wheel on a 512-unit canvas centred at (256,256): rim, eight spokes, eight handles, hub.
wheel() {
  local rim=$1 spoke=$2 hub=$3 hub_core=$4
  local spokes="" handles="" a x1 y1 x2 y2 hx hy
  for a in 0 45 90 135 180 225 270 315; do
    read -r x1 y1 x2 y2 hx hy < <(awk -v a="$a" 'BEGIN { r = a * 3.14159265 / 180;
      printf "%.2f %.2f %.2f %.2f %.2f %.2f", 256 + 52 * cos(r), 256 + 52 * sin(r),
        256 + 150 * cos(r), 256 + 150 * sin(r), 256 + 203 * cos(r), 256 + 203 * sin(r) }')
    spokes+="line $x1,$y1 $x2,$y2 "
    handles+="circle $hx,$hy $hx,$(awk -v y="$hy" 'BEGIN { printf "%.2f", y + 17 }') "
  done
  cat <<MVG
stroke-linecap round
fill none stroke $rim stroke-width 26 circle 256,256 256,88
stroke $hub stroke-width 5 circle 256,256 256,116
stroke $spoke stroke-width 20 $spokes
stroke $rim stroke-width 11 $spokes
stroke none fill $rim $handles
fill $rim circle 256,256 256,196
fill $hub_core circle 256,256 256,228
fill $hub circle 256,256 256,244
MVG
}

draw() { # $1 output, $2 canvas MVG (before the wheel), $3..$6 wheel colours
  local out=$1 canvas=$2
  shift 2
  convert -size 1024x1024 xc:none -draw "scale 2,2 $canvas $(wheel "$@")" "$out"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tile="fill $maroon stroke $maroon_deep stroke-width 8 roundrectangle 24,24 488,488 104,104"
draw "$tmp/icon.png" "$tile" "$saffron" "$gold" "$gold" "$maroon"
for size in 16 24 32 48 64 128 256 512; do
  convert "$tmp/icon.png" -filter Lanczos -resize "${size}x${size}" -strip PNG32:"icons/${size}x${size}.png"
done
convert icons/{16x16,24x24,32x32,48x48,64x64,256x256}.png icons/icon.ico

ring="fill none stroke $maroon stroke-width 10 circle 256,256 256,24"
draw "$tmp/logo.png" "$ring" "$saffron_deep" "$maroon" "$maroon" "$saffron"
convert "$tmp/logo.png" -filter Lanczos -resize 512x512 -background white -alpha remove -strip \
  PNG24:icons/logo.png
mkdir -p ui/public/assets
cp icons/logo.png ui/public/assets/icon.png
