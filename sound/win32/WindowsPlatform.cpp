/*
 * Installs the Windows wave platform and the Windows media platform together, each replacing
 * whatever was installed before it.
 */
#include "sound/win32/WindowsPlatform.h"

#include "sound/MediaPlayer.h"
#include "sound/WavePlatform.h"

namespace mosaro {

void InstallSoundWindowsPlatform() {
    SetWavePlatform(&WindowsWavePlatform());
    SetMediaPlatform(&WindowsMediaPlatform());
}

}  // namespace mosaro
