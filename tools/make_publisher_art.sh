#!/usr/bin/env bash
# Renders the publisher screens' pictures into assets/My/Textrues/: the age-rating badges (named by the
# age, as the age button looks them up) and the language button's two faces. Needs rsvg-convert
# (Debian librsvg2-bin) and the WenQuanYi font. The PNGs are committed; the build never runs this.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/My/Textrues"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

badge() {  # name, fill, rim, big text, small text, big size
  cat > "$tmp/$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 160 200">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect x="8" y="12" width="144" height="180" rx="26" fill="#000000" opacity="0.18"/>
  <rect x="8" y="6" width="144" height="180" rx="26" fill="$3"/>
  <rect x="16" y="14" width="128" height="164" rx="20" fill="$2"/>
  <rect x="16" y="14" width="128" height="164" rx="20" fill="url(#g)"/>
  <text x="80" y="$([ "$6" -gt 60 ] && echo 112 || echo 108)" text-anchor="middle" font-family="WenQuanYi Micro Hei"
        font-weight="bold" font-size="$6" fill="#FFFFFF" stroke="$3" stroke-width="3" paint-order="stroke">$4</text>
  <text x="80" y="160" text-anchor="middle" font-family="WenQuanYi Micro Hei" font-size="24" fill="#FFFFFF">$5</text>
</svg>
SVG
  rsvg-convert "$tmp/$1.svg" -o "$out/$1.png"
}

badge 8 "#3FC24F" "#23862F" "8+" "适龄提示" 72
badge 12 "#2F97EE" "#1A62A8" "12+" "适龄提示" 64
badge 16 "#FF9A1F" "#C26A00" "16+" "适龄提示" 64
badge 18 "#F2444F" "#A8202A" "18+" "适龄提示" 64
badge LangZh "#8A5CF0" "#5A35B0" "中" "中文" 80
badge LangEn "#8A5CF0" "#5A35B0" "EN" "English" 68
echo "wrote $(ls "$out" | wc -l) pictures to $out"
