#!/bin/sh
# Draws the game's icon (a 32 x 32 jigsaw piece on a blue tile) and writes mosaro.ico beside this
# script: one 32 x 32 image of 32 bits per pixel, the size a built game's project icon replaces.
set -e
cd "$(dirname "$0")"
convert -size 32x32 xc:'#1f4e9a' \
  -fill '#f2c14e' -stroke '#5a3a08' -strokewidth 1 \
  -draw 'rectangle 7,11 24,27' \
  -draw 'circle 15,8 15,4' \
  -draw 'circle 27,19 27,16' \
  -stroke none -draw 'rectangle 8,12 23,26' \
  -alpha set -define bmp:format=bmp3 -type TrueColorAlpha \
  ico:mosaro.ico
