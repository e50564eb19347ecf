// TWaveMixer: the component that wraps the wave mixer's one session for the rest of the program.
// It starts the session and opens all channels when created, keeps the waves it loaded, activates
// the output device on request, plays waves on channels and reports through OnFinished when
// playback has drained.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Lists.h"
#include "classlib/Persistent.h"
#include "sound/WaveMixerEngine.h"
#include "sound/WaveMixerErrors.h"

namespace mosaro {

class TMemoryStream;

class TWaveMixer : public TComponent {
public:
    // Raises EWaveMixerError ("Session already initialized" while another mixer holds the session).
    explicit TWaveMixer(TComponent* owner = nullptr);
    ~TWaveMixer() override;
    std::string ClassName() const override { return "TWaveMixer"; }

    // Runs when every block written to the device has played, and from Stop.
    std::function<void(TPersistent* sender)> OnFinished;

    TMixSession* Session() const { return session_; }
    bool Activated() const { return activated_; }
    void SetActivated(bool value);
    // The waves this mixer loaded and has not freed.
    const TList<TMixWave>& Waves() const { return waves_; }
    // Bit N is set when channel N has a non-empty queue.
    unsigned ChannelsPlaying() const;

    // Loads a wave from an in-memory file ("MEM ", buffer and size).
    TMixWave* OpenWave(const TMixMemoryFile& info);
    // Loads the whole of Stream, whatever its position.
    TMixWave* LoadFromStream(TMemoryStream& stream);
    // Frees Wave and drops it from Waves.
    void FreeWave(TMixWave* wave);
    // Drops every channel's queue; NoRemix leaves the blocks already written to play out.
    void FlushChannel(bool noRemix);
    // Plays Wave on Channel (or as Flags choose); Window (a window handle, or 0) gets the done message.
    void Play(int channel, TMixWave* wave, uint16_t loops, uint32_t flags, uintptr_t window);
    // Flushes every channel, then fires OnFinished.
    void Stop();
    void OpenChannels();
    void CloseChannels();

    // The most recently created mixer still alive, whose OnFinished the engine fires.
    static TWaveMixer* Current();

private:
    TMixPlayParams params_;
    TMixSession* session_ = nullptr;
    bool activated_ = false;
    TList<TMixWave> waves_;
};

}  // namespace mosaro
