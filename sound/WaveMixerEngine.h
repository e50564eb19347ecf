// The wave mixer engine: one session mixes up to 8 channels of queued waves into a small ring of
// output blocks and keeps the output device fed, refilling a block each time the device reports one
// done. There is no thread and no timer: the work happens in these calls and in the device's done
// handler, all on the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/MixerSettings.h"
#include "sound/WaveFile.h"

namespace mosaro {

class TWaveMixer;
class TMixSession;

inline constexpr int kMixChannels = 8;

// One loaded wave, already converted to its session's output format.
struct TMixWave {
    TPcmFormat Format;
    std::vector<uint8_t> Samples;
    TWaveMixer* Owner = nullptr;
    char Name[16] = {};  // the file name, or "res#" and the resource number (15 characters at most)
};

// The in-memory file a wave is loaded from (flag kMixOpenMemory): four-character code "MEM ".
struct TMixMemoryFile {
    uint32_t IOProc = 0;  // must be kMemIOProc
    const uint8_t* Buffer = nullptr;
    std::size_t Size = 0;
};
inline constexpr uint32_t kMemIOProc = 'M' | ('E' << 8) | ('M' << 16) | (' ' << 24);

// Where WaveMixerOpenWave takes a wave from: a file name, a "WAVE" resource (by name, or by number
// when ResourceId is not 0) or an in-memory file.
struct TMixWaveSource {
    std::string Name;
    unsigned ResourceId = 0;
    void* Instance = nullptr;
    TMixMemoryFile Memory;
};
inline constexpr uint32_t kMixOpenResource = 2;
inline constexpr uint32_t kMixOpenMemory = 4;

// Parameters of WaveMixerPlay.
struct TMixPlayParams {
    uint16_t Size = 28;
    TMixSession* Session = nullptr;
    uint32_t Channel = 0;
    TMixWave* Wave = nullptr;
    uintptr_t NotifyWindow = 0;
    uint32_t Flags = 0;
    uint16_t Loops = 0;  // 0 plays once, n plays n + 1 times, kMixLoopForever without end
    TWaveMixer* Owner = nullptr;
};
inline constexpr uint32_t kMixQueueClear = 1;
inline constexpr uint32_t kMixUseLRUChannel = 2;
inline constexpr uint32_t kMixHighPriority = 4;
inline constexpr uint32_t kMixQueueOnly = 8;
inline constexpr uint16_t kMixLoopForever = 0xFFFF;

// Channel flags.
inline constexpr uint32_t kMixAllChannels = 1;
inline constexpr uint32_t kMixFirstChannels = 2;  // WaveMixerOpenChannel: channels 0..Channel-1
inline constexpr uint32_t kMixNoRemix = 2;        // WaveMixerFlushChannel

// The done message a notify window receives: wParam the channel, lParam the wave.
inline constexpr uint32_t kWaveDoneMessage = 0x03BD;

TMixSession* WaveMixerInit(const TMixConfig* config);
void WaveMixerActivate(TMixSession* session, bool active);
void WaveMixerOpenChannel(TMixSession* session, int channel, uint32_t flags);
void WaveMixerCloseChannel(TMixSession* session, int channel, uint32_t flags);
void WaveMixerFlushChannel(TMixSession* session, int channel, uint32_t flags);
TMixWave* WaveMixerOpenWave(TMixSession* session, const TMixWaveSource& source, TWaveMixer* owner, uint32_t flags);
void WaveMixerFreeWave(TMixSession* session, TMixWave* wave);
void WaveMixerPlay(const TMixPlayParams* params);
void WaveMixerCloseSession(TMixSession* session);

// Inspection used by the mixer component: is Session the live session, and which channels have
// a non-empty queue (bit 0 = channel 0).
bool WaveMixerIsSession(const TMixSession* session);
unsigned WaveMixerChannelsPlaying(const TMixSession* session);

// Runs when every written block has played (the mixer component fires its OnFinished here).
void SetWaveMixerFinishedHandler(std::function<void()> handler);

}  // namespace mosaro
