// The sound unit's Windows platform: waveOut for the mixer, the multimedia control interface for
// the players. InstallSoundWindowsPlatform installs both; a Windows program calls it first thing
// in its main, as the Windows test programs' main does.
#pragma once

namespace mosaro {

class IMediaPlatform;
class IWavePlatform;

void InstallSoundWindowsPlatform();

// The platforms themselves (WaveOutPlatform.cpp, MciMediaPlatform.cpp).
IWavePlatform& WindowsWavePlatform();
IMediaPlatform& WindowsMediaPlatform();

}  // namespace mosaro
