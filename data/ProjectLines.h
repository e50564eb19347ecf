// The parts of a project that the developer tool and the tests take from text, one record a line
// (fields between bars; blank lines and lines starting with '#' are skipped), with the pictures
// and sounds the lines name read through ReadFile:
//
// Skins (AddSkinLines):
//     skin|ID|PICTURE|LEFT,TOP,WIDTH,HEIGHT
//         a skin of the skinned look: its picture (BMP or JPEG, stored as a BMP; its black pixels
//         lie outside the window's shape) and the play area's rectangle on it
//     button|ID|SKIN[,SKIN...]|LEFT,TOP|NORMAL|HOVER|PRESSED|CODE[|PARAMETER]
//         an image button on the skins named, its three pictures (of one size; "-" for HOVER or
//         PRESSED repeats NORMAL) and the script item its click runs
//     clock|ID|SKIN|LEFT,TOP,WIDTH,HEIGHT|BACK|TRANSPARENT|FONT|POINTS|STYLE|COLOUR
//         a clock area: background colour, 1 to show the skin behind the digits, the font's face,
//         size in points, style (letters b, i, u, s, or "-") and colour
// Banners (AddBannerLines):
//     banner|ID|PICTURE|INTERVAL|CODE[|URL]
//         a banner picture (JPEG, BMP or GIF, animated or not), the milliseconds it stays, the
//         action code its click runs and its address (code 11 opens it)
//     slot|ID|SKIN|LEFT,TOP|BANNER[,BANNER...]
//         a banner slot on a skin, showing the banners named in turn
// Sounds (AddSoundLines):
//     ID|FILE|SLOT[,SLOT...]
//         a sound (its format from the file's extension: .wav, .mid or .midi, .wma, .mp3) and the
//         game events it plays on (sound-event slots 0..9; "-" for none)
// Scripts (AddScriptLines):
//     start|CODE[|PARAMETER], exit|CODE[|PARAMETER], win|CODE[|PARAMETER]
//         a script item appended to the start, exit or win script
//
// Colours are written #RRGGBB; a PARAMETER is "i:N" or "s:TEXT" as in data/MenuLines.h. IDs are
// not 0 and not used twice within their kind, and a line may only name skins and banners of
// earlier lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

class TMosaroProject2;

// "line N: what is wrong", N counted from 1.
MOSARO_EXCEPTION(EProjectLinesError, Exception);

// The bytes of the file a line names (the caller decides where names are looked up); raises
// when the file cannot be read.
using TReadLineFile = std::function<std::vector<uint8_t>(const std::string& name)>;

void AddSkinLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile);
void AddBannerLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile);
void AddSoundLines(TMosaroProject2& Project, const std::string& Text, const TReadLineFile& ReadFile);
void AddScriptLines(TMosaroProject2& Project, const std::string& Text);

}  // namespace mosaro
