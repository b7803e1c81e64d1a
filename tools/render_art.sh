#!/usr/bin/env bash
# Renders the authored SVG artwork under art/ into the committed PNGs under assets/.
#   art/icons/<Name>.svg -> assets/Icons/<Name>.png (128x128, inline label icons)
#   art/ui/<Name>.svg    -> assets/UI/<Name>.png    (at the SVG's own size)
#   art/icons/StarIcon.svg -> assets/UI/StarLarge.png (256x256)
#   art/ui/<Name>.json   -> assets/UI/<Name>.json   (9-slice border: {"border": [left, bottom, right, top]})
# Then composes art/contact_sheet.png and art/mockup.png to review everything together.
# Needs rsvg-convert (Debian package librsvg2-bin); the game itself only reads the PNGs.
set -euo pipefail
shopt -s nullglob

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "render_art.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
  exit 1
fi

mkdir -p assets/Icons assets/UI

for svg in art/icons/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert -w 128 -h 128 "$svg" -o "assets/Icons/$name.png"
done

# The star also comes large, for the flying stars and the level-complete screen.
rsvg-convert -w 256 -h 256 art/icons/StarIcon.svg -o assets/UI/StarLarge.png

for svg in art/ui/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert "$svg" -o "assets/UI/$name.png"
done

for json in art/ui/*.json; do
  cp "$json" "assets/UI/$(basename "$json")"
done

# Contact sheet: every PNG on a checkerboard, scaled into equal cells, on two backgrounds
# (light and dark) so edges and shadows can be judged against both.
sheet="$root/.contact_sheet.svg"
mock="$root/.mockup.svg"
trap 'rm -f "$sheet" "$mock"' EXIT
pngs=(assets/Icons/*.png assets/UI/*.png)
cell=200
cols=8
count=${#pngs[@]}
rows=$(( (count + cols - 1) / cols ))
width=$(( cols * cell ))
height=$(( rows * (cell + 24) ))
{
  echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='$width' height='$height'>"
  echo "<defs><pattern id='ck' width='20' height='20' patternUnits='userSpaceOnUse'><rect width='20' height='20' fill='#E9E4DA'/><rect width='10' height='10' fill='#D6CFC2'/><rect x='10' y='10' width='10' height='10' fill='#D6CFC2'/></pattern></defs>"
  echo "<rect width='100%' height='100%' fill='url(#ck)'/>"
  i=0
  for p in "${pngs[@]}"; do
    x=$(( (i % cols) * cell ))
    y=$(( (i / cols) * (cell + 24) ))
    if [ $(( (i / cols) % 2 )) -eq 1 ]; then
      echo "<rect x='$x' y='$y' width='$cell' height='$(( cell + 24 ))' fill='#3B2A20' fill-opacity='0.85'/>"
    fi
    echo "<image x='$(( x + 8 ))' y='$(( y + 8 ))' width='$(( cell - 16 ))' height='$(( cell - 16 ))' preserveAspectRatio='xMidYMid meet' xlink:href='data:image/png;base64,$(base64 -w0 "$p")'/>"
    echo "<text x='$(( x + cell / 2 ))' y='$(( y + cell + 16 ))' font-family='DejaVu Sans' font-size='13' text-anchor='middle' fill='#C0392B'>$(basename "$p" .png)</text>"
    i=$(( i + 1 ))
  done
  echo "</svg>"
} > "$sheet"
rsvg-convert "$sheet" -o art/contact_sheet.png

# Mock-ups of the main screens built from the sprites (9-sliced where they have borders).
python3 art/mockup.py "$mock"
rsvg-convert "$mock" -o art/mockup.png
echo "rendered ${count} images; review art/contact_sheet.png and art/mockup.png"
