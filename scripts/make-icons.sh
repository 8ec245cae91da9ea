#!/usr/bin/env bash
# Draws the programs' icons with ImageMagick and writes them to resources/ (16, 32 and 48 px in
# one .ico each). The .ico files are kept in the tree; run this again only to change a drawing.
#   Faralon       a waterfall with two station traces under their spectrum peaks
#   Mirevan       the two tones of an RTTY signal, mark and space
#   mmtty_open    the open RTTY program: a tuning display, two peaks between the mark and space markers
#   tolmira-host  a terminal with a prompt
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/resources"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each drawing is made at 256 px and scaled down, which smooths its edges.
tile() {  # name background
    convert -size 256x256 xc:none -fill "$2" -draw "roundrectangle 8,8 247,247 40,40" "$work/$1.png"
}
ico() {  # name
    convert "$work/$1.png" -define icon:auto-resize=48,32,16 "$out/$1.ico"
}

tile faralon '#12264a'
convert "$work/faralon.png" \
    -fill '#1c3b6e' -draw "rectangle 40,120 215,215" \
    -fill '#f2c230' -draw "rectangle 74,120 94,215" \
    -fill '#e0702a' -draw "rectangle 150,120 166,215" \
    -fill none -stroke '#9fe3ff' -strokewidth 10 \
    -draw "polyline 36,100 64,96 84,40 104,96 140,98 158,62 176,98 220,100" \
    "$work/faralon.png"
ico faralon

tile mirevan '#173f2c'
convert "$work/mirevan.png" \
    -fill '#7ee08a' -draw "rectangle 66,60 110,200" \
    -fill '#c8f5cf' -draw "rectangle 146,100 190,200" \
    -fill '#0c2418' -draw "rectangle 40,200 216,212" \
    "$work/mirevan.png"
ico mirevan

tile mmtty_open '#2b2346'
convert "$work/mmtty_open.png" \
    -fill '#120e22' -draw "rectangle 32,48 223,208" \
    -fill none -stroke '#f0d860' -strokewidth 10 \
    -draw "polyline 36,196 70,190 88,80 106,190 150,190 168,80 186,190 220,196" \
    -stroke '#ff6a6a' -strokewidth 6 -draw "line 88,56 88,208" -draw "line 168,56 168,208" \
    "$work/mmtty_open.png"
ico mmtty_open

tile tolmira-host '#3a3f47'
convert "$work/tolmira-host.png" \
    -fill '#0b0d10' -draw "roundrectangle 36,52 220,204 12,12" \
    -fill none -stroke '#62d26f' -strokewidth 16 -draw "polyline 66,92 106,128 66,164" \
    -stroke none -fill '#62d26f' -draw "rectangle 122,156 178,170" \
    "$work/tolmira-host.png"
ico tolmira-host

ls -l "$out"/*.ico
