/*
 * Wraps the engine's single live session in a component. The constructor creates the session,
 * opens every channel and registers a finished handler for the whole process, and each method
 * passes that session to the matching engine call. A file-level pointer records the latest mixer,
 * so the engine's argument-less handler can reach an OnFinished. The destructor undoes
 * construction in reverse order.
 */
#include "sound/WaveMixer.h"

#include "classlib/Streams.h"

namespace mosaro {

namespace {

// Set by each constructor and cleared only by the destructor of the mixer it points to.
TWaveMixer* current = nullptr;

void FireCurrentFinished() {
    if (current && current->OnFinished) current->OnFinished(current);
}

}  // namespace

TWaveMixer* TWaveMixer::Current() { return current; }

TWaveMixer::TWaveMixer(TComponent* owner) : TComponent(owner) {
    const TMixConfig config{10, 0, 0, 0};  // the settings file decides everything
    session_ = WaveMixerInit(&config);
    if (!session_) throw EWaveMixerError(wavemixer_msg::kInitFailed);
    params_.Session = session_;
    try {
        WaveMixerOpenChannel(session_, 0, kMixAllChannels);
    } catch (...) {
        WaveMixerCloseSession(session_);
        throw;
    }
    current = this;
    // The engine keeps one handler for the process, so each new mixer replaces it, and only the
    // mixer in current hears of drained playback.
    SetWaveMixerFinishedHandler(FireCurrentFinished);
}

TWaveMixer::~TWaveMixer() {
    if (current == this) current = nullptr;
    try {
        SetActivated(false);
        for (TMixWave* wave : waves_) WaveMixerFreeWave(session_, wave);
        waves_.Clear();
        WaveMixerCloseChannel(session_, 0, kMixAllChannels);
        WaveMixerCloseSession(session_);
    } catch (const EWaveMixerError&) {
        // The session is gone already; nothing is left to release.
    }
}

// activated_ changes only after the engine call succeeds, so a refused activation, such as a
// device held elsewhere, leaves it false.
void TWaveMixer::SetActivated(bool value) {
    if (value == activated_) return;
    WaveMixerActivate(session_, value);
    activated_ = value;
}

unsigned TWaveMixer::ChannelsPlaying() const { return WaveMixerChannelsPlaying(session_); }

TMixWave* TWaveMixer::OpenWave(const TMixMemoryFile& info) {
    TMixWaveSource source;
    source.Memory = info;
    TMixWave* wave = WaveMixerOpenWave(session_, source, this, kMixOpenMemory);
    waves_.Add(wave);
    return wave;
}

TMixWave* TWaveMixer::LoadFromStream(TMemoryStream& stream) {
    stream.SetPosition(0);
    TMixMemoryFile info;
    info.IOProc = kMemIOProc;
    // The engine converts the samples into a vector it owns, so the stream's memory is needed only
    // during this call.
    info.Buffer = stream.Memory();
    info.Size = static_cast<std::size_t>(stream.Size());
    return OpenWave(info);
}

void TWaveMixer::FreeWave(TMixWave* wave) {
    WaveMixerFreeWave(session_, wave);
    waves_.Remove(wave);
}

void TWaveMixer::FlushChannel(bool noRemix) {
    WaveMixerFlushChannel(session_, 0, noRemix ? kMixAllChannels | kMixNoRemix : kMixAllChannels);
}

void TWaveMixer::Play(int channel, TMixWave* wave, uint16_t loops, uint32_t flags, uintptr_t window) {
    // params_ already carries the session from the constructor; the engine copies the whole record
    // into its queue, so later calls may overwrite it.
    params_.Channel = static_cast<uint32_t>(channel);
    params_.Wave = wave;
    params_.Flags = flags;
    params_.NotifyWindow = window;
    params_.Loops = loops;
    params_.Owner = this;
    WaveMixerPlay(&params_);
}

void TWaveMixer::Stop() {
    // WaveMixerIsSession never throws, so Stop still fires OnFinished after the session has
    // closed; the flush remixes, dropping the blocks already written.
    if (WaveMixerIsSession(session_)) FlushChannel(false);
    RaiseEvent(*this, OnFinished, this);
}

void TWaveMixer::OpenChannels() { WaveMixerOpenChannel(session_, 0, kMixAllChannels); }

void TWaveMixer::CloseChannels() { WaveMixerCloseChannel(session_, 0, kMixAllChannels); }

}  // namespace mosaro
