/*
 * Runs the mixer around one live session. WaveMixerPlay queues plays in Pending, and StartPending
 * gives each a start and an end in output bytes on its channel's queue. MixBlock sums every queue
 * into the free output blocks that FillBlocks writes to the device. The device's done callback,
 * OnBlockDone, frees finished blocks, retires ended plays and refills, so playback advances only
 * through these calls. The output position is the device report plus an offset, or a millisecond
 * clock estimate, and SetPosition rebases both whenever mixing restarts.
 */
#include "sound/WaveMixerEngine.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <new>

#include "classlib/Numbers.h"
#include "sound/WaveMixerErrors.h"
#include "sound/WavePlatform.h"

namespace mosaro {

using namespace wavemixer_msg;

namespace {

// Written at both ends of each session and zeroed on close; Check rejects any session whose tags
// differ from it.
constexpr uint16_t kSessionTag = 21554;
// Start of a play queued behind an endless one: it never starts.
constexpr int64_t kNever = INT64_MAX;

// One queued play. Positions are output bytes; End is the first byte after the play.
struct TMixPlay {
    TMixPlayParams Params;
    int Channel = 0;
    int64_t Start = 0;
    int64_t End = 0;
    // Set for plays that loop forever or are parked at kNever behind one; End is then unused, and
    // EndedBy is always false.
    bool Endless = false;

    bool EndedBy(int64_t pos) const { return !Endless && End <= pos; }
};

}  // namespace

class TMixSession {
public:
    // Every block starts free, and the clock baseline is the tick at creation, so Clock counts
    // from zero.
    explicit TMixSession(IWavePlatform& platform) : Platform(platform), LastTick(platform.Milliseconds()) {
        BlockFree.fill(true);
    }

    uint16_t HeadTag = kSessionTag;
    IWavePlatform& Platform;
    TMixerSettings Settings;
    std::unique_ptr<IWaveDevice> Device;
    bool Active = false;
    std::array<bool, kMixChannels> ChannelOpen{};
    std::array<std::list<TMixPlay>, kMixChannels> Queues;
    int OpenChannels = 0;
    // PlaySerial grows with each accepted play, and each channel records the latest value for
    // LeastRecentlyUsedChannel.
    std::array<uint64_t, kMixChannels> LastPlaySerial{};
    uint64_t PlaySerial = 0;
    std::vector<uint8_t> BlockMemory = std::vector<uint8_t>(kMixBlockCount * kMixBlockBytes, 128);
    std::array<bool, kMixBlockCount> BlockFree{};
    std::deque<int> Written;  // blocks handed to the device, oldest first
    int64_t MixPos = 0;       // the next output byte to mix
    uint32_t LastTick;        // the platform clock, widened to 64 bits in Clock
    int64_t Clock = 0;
    int64_t StartTime = 0;    // Clock at output position 0
    int64_t Offset = 0;       // wanted position minus the device's report
    // Position while no device is open: Deactivate writes it, and WaveMixerActivate resumes mixing
    // from it.
    int64_t SavedPosition = 0;
    // Plays that WaveMixerPlay has accepted but not yet placed; only StartPending empties it.
    std::list<TMixPlay> Pending;
    // Owns every loaded wave; callers hold raw pointers, valid until WaveMixerFreeWave or until
    // the session closes.
    std::vector<std::unique_ptr<TMixWave>> Waves;
    uint16_t TailTag = kSessionTag;
};

namespace {

// At most one session exists: WaveMixerInit fails while this is set, and WaveMixerCloseSession
// resets it, destroying the session's waves with it.
std::unique_ptr<TMixSession> liveSession;
const TMixSession* deviceClaim = nullptr;  // the session holding the output device
// Called by OnBlockDone once the device has drained; empty until SetWaveMixerFinishedHandler is
// called.
std::function<void()> finishedHandler;

[[noreturn]] void Fail(const char* message) { throw EWaveMixerError(message); }

// Every public entry point passes through here, so a null pointer, a closed session or a pointer
// that is not the live session raises kInvalidSession.
TMixSession& Check(TMixSession* session) {
    if (!session || session != liveSession.get() || session->HeadTag != kSessionTag ||
        session->TailTag != kSessionTag)
        Fail(kInvalidSession);
    return *session;
}

int64_t Now(TMixSession& s) {
    const uint32_t tick = s.Platform.Milliseconds();
    // Example: LastTick 0xFFFFFFF0 and tick 0x10 give a difference of 0x20, so Clock grows by 32
    // ms across the 32-bit wrap.
    s.Clock += static_cast<uint32_t>(tick - s.LastTick);  // unsigned difference survives the wrap
    s.LastTick = tick;
    return s.Clock;
}

// The output position in bytes: the device's report corrected by the offset, or an estimate
// from the clock.
int64_t Position(TMixSession& s) {
    if (!s.Device) return s.SavedPosition;
    // Offset, set by SetPosition, shifts the device's report so that it read exactly the position
    // given to SetPosition at that moment.
    if (s.Settings.GoodWavePos) return s.Device->Position() + s.Offset;
    const int64_t elapsed = Now(s) - s.StartTime;
    // Example: 1000 ms elapsed at 11025 bytes per second gives 11025; with BlockAlign 2 the odd
    // result drops to 11024, keeping the position on an even byte.
    int64_t pos = Round(static_cast<double>(elapsed) * s.Settings.Format.AvgBytesPerSec / 1000.0);
    if (s.Settings.Format.BlockAlign >= 2 && (pos & 1)) pos -= 1;
    return pos;
}

void SetPosition(TMixSession& s, int64_t pos) {
    if (s.Device) s.Offset = pos - s.Device->Position();
    // Back-dates StartTime so the clock estimate also reads pos now; pos 22050 at 11025 bytes per
    // second puts StartTime 2000 ms before Now.
    s.StartTime = Now(s) - pos * 1000 / s.Settings.Format.AvgBytesPerSec;
}

// Plays parked at kNever are not counted, but endless plays always are, so an endless play keeps
// blocks flowing until it is flushed.
bool AnyPlaying(const TMixSession& s, int64_t pos) {
    for (const auto& queue : s.Queues)
        for (const TMixPlay& play : queue)
            if (play.Start != kNever && !play.EndedBy(pos)) return true;
    return false;
}

// Mixes the output bytes [At, At + Length) of every queued play into Out: silence is 128, each
// play adds (sample - 128), and the sum is clipped to 0..255.
void MixBlock(const TMixSession& s, uint8_t* out, int64_t at, std::size_t length) {
    // Sums are kept per output byte relative to silence; length must not exceed kMixBlockBytes,
    // which is both the size of this array and the stride between blocks.
    std::array<int16_t, kMixBlockBytes> sum{};
    const int64_t blockEnd = at + static_cast<int64_t>(length);
    for (const auto& queue : s.Queues)
        for (const TMixPlay& play : queue) {
            // Skips plays that start after this block or are already over at its first byte.
            if (play.Start >= blockEnd || play.EndedBy(at)) continue;
            const int64_t from = std::max(at, play.Start);
            const int64_t to = play.Endless ? blockEnd : std::min(blockEnd, play.End);
            const std::vector<uint8_t>& samples = play.Params.Wave->Samples;
            const std::size_t n = samples.size();
            // src is the wave offset at from, so looped plays wrap: a 100-byte wave started at 0
            // and mixed from 250 begins at sample 50.
            std::size_t src = static_cast<std::size_t>((from - play.Start) % static_cast<int64_t>(n));
            for (int64_t i = from - at; i < to - at;) {
                // Each run ends at the block's end or the wave's end, whichever comes first; src
                // then wraps to 0 for the next loop.
                const std::size_t run = std::min(static_cast<std::size_t>(to - at - i), n - src);
                int16_t* acc = sum.data() + i;
                const uint8_t* in = samples.data() + src;
                for (std::size_t k = 0; k < run; ++k) acc[k] = static_cast<int16_t>(acc[k] + in[k] - 128);
                i += static_cast<int64_t>(run);
                src += run;
                if (src == n) src = 0;
            }
        }
    // Example: two plays both at 250 sum to 244 above silence, and 128 + 244 = 372 clips to 255.
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(std::clamp(128 + sum[i], 0, 255));
}

// Mixes and writes every free block in use while something is still to be played.
void FillBlocks(TMixSession& s) {
    // Free blocks are taken in ascending index order; Written keeps the order in which they
    // reached the device, which OnBlockDone depends on.
    const std::size_t length = static_cast<std::size_t>(s.Settings.BlockLength);
    for (int i = 0; i < s.Settings.Blocks; ++i) {
        if (!s.BlockFree[static_cast<std::size_t>(i)]) continue;
        // Stops once nothing sounds at MixPos, so no silent blocks are written and Written can
        // drain, which is how OnBlockDone detects the end.
        if (!AnyPlaying(s, s.MixPos)) return;
        MixBlock(s, s.BlockMemory.data() + static_cast<std::size_t>(i) * kMixBlockBytes, s.MixPos, length);
        // A failed write raises kWriteFailed before the block is marked busy, so the block stays
        // free and MixPos does not advance.
        if (s.Device->Write(i, length) != 0) Fail(kWriteFailed);
        s.BlockFree[static_cast<std::size_t>(i)] = false;
        s.Written.push_back(i);
        s.MixPos += static_cast<int64_t>(length);
    }
}

// Mixes and writes the free blocks with the device paused, so they queue up without a gap.
void FillBlocksPaused(TMixSession& s) {
    // The catch restarts the device, so a failed write never leaves it paused.
    s.Device->Pause();
    try {
        FillBlocks(s);
    } catch (...) {
        s.Device->Restart();
        throw;
    }
    s.Device->Restart();
}

void ResetDevice(TMixSession& s) {
    s.Device->Reset();
    // After the reset every block is treated as free, and Written is emptied to match.
    s.BlockFree.fill(true);
    s.Written.clear();
}

// Starts over from Pos: drops what the device holds and mixes anew.
void RemixFrom(TMixSession& s, int64_t pos) {
    ResetDevice(s);
    // MixPos and the reported position both become pos, so the new blocks are mixed from exactly
    // the byte the device plays next.
    s.MixPos = pos;
    SetPosition(s, pos);
    FillBlocksPaused(s);
}

// Removes the plays that have finished by the output position and tells their notify windows.
void RetireEndedPlays(TMixSession& s) {
    int64_t pos = Position(s);
    // If the position reads behind MixPos while nothing is at the device, finished plays would
    // otherwise stay queued.
    if (s.Written.empty()) pos = std::max(pos, s.MixPos);  // everything mixed has been played
    for (int ch = 0; ch < kMixChannels; ++ch) {
        auto& queue = s.Queues[static_cast<std::size_t>(ch)];
        for (auto it = queue.begin(); it != queue.end();) {
            if (!it->EndedBy(pos)) {
                ++it;
                continue;
            }
            // Only plays that have a notify window are reported, with their channel and wave.
            if (it->Params.NotifyWindow != 0) s.Platform.PostWaveDone(it->Params.NotifyWindow, ch, it->Params.Wave);
            it = queue.erase(it);
        }
    }
}

// The device finished one or more blocks (or a stale notice arrived after a reset).
void OnBlockDone(TMixSession& s) {
    if (!s.Device) return;
    bool took = false;
    // Blocks are freed oldest first, stopping at the first one not done, so a block that finishes
    // out of order waits for those written before it.
    while (!s.Written.empty() && s.Device->IsDone(s.Written.front())) {
        s.BlockFree[static_cast<std::size_t>(s.Written.front())] = true;
        s.Written.pop_front();
        took = true;
    }
    // Nothing freed means a stale notice, such as one arriving after ResetDevice; no retiring or
    // refilling happens then.
    if (!took) return;
    RetireEndedPlays(s);
    FillBlocks(s);
    // Fires when FillBlocks has written nothing more: every block is done and nothing is left to
    // mix.
    if (s.Written.empty() && finishedHandler) finishedHandler();
}

// Prefers the first open channel with an empty queue, otherwise the open channel whose last play
// is oldest; it returns -1 only when no channel is open.
int LeastRecentlyUsedChannel(const TMixSession& s) {
    int best = -1;
    for (int ch = 0; ch < kMixChannels; ++ch) {
        const std::size_t c = static_cast<std::size_t>(ch);
        if (!s.ChannelOpen[c]) continue;
        if (s.Queues[c].empty()) return ch;
        if (best < 0 || s.LastPlaySerial[c] < s.LastPlaySerial[static_cast<std::size_t>(best)]) best = ch;
    }
    return best;
}

// Places the pending plays in their channels' queues and gets them to the device.
void StartPending(TMixSession& s) {
    // Taken before anything is written, this flag chooses among the three ways of refilling at the
    // end.
    const bool wasPlaying = !s.Written.empty();
    if (!wasPlaying) SetPosition(s, s.MixPos);  // an idle device resumes where mixing stopped
    const int64_t now = Position(s);
    int64_t remixFrom = kNever;
    while (!s.Pending.empty()) {
        TMixPlay play = s.Pending.front();
        s.Pending.pop_front();
        auto& queue = s.Queues[static_cast<std::size_t>(play.Channel)];
        // Plays whose channel is not open are dropped without a done message.
        if (!s.ChannelOpen[static_cast<std::size_t>(play.Channel)]) continue;
        const bool highPriority = play.Params.Flags & kMixHighPriority;
        // High-priority plays start at the current output position, over blocks already mixed;
        // other plays start after those blocks, at MixPos.
        int64_t start = highPriority ? now : s.MixPos;
        // kMixQueueClear empties the channel so the play starts at once; otherwise it follows the
        // channel's last play, and behind an endless or parked play it is parked at kNever.
        if (play.Params.Flags & kMixQueueClear) {
            queue.clear();
        } else if (!queue.empty()) {
            const TMixPlay& last = queue.back();
            start = (last.Endless || last.Start == kNever) ? kNever : std::max(start, last.End);
        }
        if (start < s.MixPos && s.Settings.Routine == TMixPlayRoutine::Remix)
            start = s.MixPos;  // this routine refills only the free blocks: the play starts after them
        const int64_t length = static_cast<int64_t>(play.Params.Wave->Samples.size());
        play.Start = start;
        play.Endless = start == kNever || play.Params.Loops == kMixLoopForever;
        // Example: start 5000, Loops 2 and a 1000-byte wave give End 8000, three passes back to
        // back.
        if (!play.Endless) play.End = start + (int64_t{play.Params.Loops} + 1) * length;
        // A start before MixPos falls in blocks already written, so the earliest such start is
        // kept for one remix.
        if (start < s.MixPos) remixFrom = std::min(remixFrom, start);
        queue.push_back(play);
    }
    // A remix replaces the written blocks; otherwise a playing device only needs its free blocks
    // filled, and an idle one is filled paused.
    if (remixFrom != kNever)
        RemixFrom(s, remixFrom);
    else if (wasPlaying)
        FillBlocks(s);
    else
        FillBlocksPaused(s);
}

bool OwnsWave(const TMixSession& s, const TMixWave* wave) {
    return std::any_of(s.Waves.begin(), s.Waves.end(), [&](const auto& w) { return w.get() == wave; });
}

void CheckChannel(const TMixSession& s, int channel) {
    if (channel < 0 || channel >= kMixChannels) Fail(kInvalidChannel);
    if (!s.ChannelOpen[static_cast<std::size_t>(channel)]) Fail(kChannelNotOpen);
}

void SetChannelOpen(TMixSession& s, int channel, bool open) {
    const std::size_t c = static_cast<std::size_t>(channel);
    // Skipping an unchanged channel keeps OpenChannels equal to the number of open channels, which
    // WaveMixerPlay tests against zero.
    if (s.ChannelOpen[c] == open) return;
    s.ChannelOpen[c] = open;
    s.OpenChannels += open ? 1 : -1;
}

void Deactivate(TMixSession& s) {
    if (!s.Active) return;
    // The position is saved before the device goes, because Position falls back to SavedPosition
    // without one; queues and waves are kept for the next activation.
    s.SavedPosition = Position(s);
    s.Device.reset();
    s.BlockFree.fill(true);
    s.Written.clear();
    s.Active = false;
    if (deviceClaim == &s) deviceClaim = nullptr;
}

}  // namespace

TMixSession* WaveMixerInit(const TMixConfig* config) {
    IWavePlatform& platform = WavePlatform();
    platform.RegisterCallbackClass();
    if (liveSession) Fail(kSessionAlreadyInitialized);
    if (platform.DeviceCount() <= 0) Fail(kNoDevices);
    auto session = std::make_unique<TMixSession>(platform);
    // Settings are resolved before the session is published, so if resolving throws, no session is
    // left live and Init can run again.
    session->Settings = ResolveMixerSettings(platform, config);
    liveSession = std::move(session);
    return liveSession.get();
}

void WaveMixerActivate(TMixSession* session, bool active) {
    TMixSession& s = Check(session);
    if (active == s.Active) return;
    if (!active) {
        Deactivate(s);
        return;
    }
    // A session other than the one holding the device is refused; Deactivate releases the claim.
    if (deviceClaim && deviceClaim != &s) Fail(kDeviceInUse);
    s.Platform.SilenceSimpleSound();
    std::span<uint8_t> blocks(s.BlockMemory);
    // The device writes from BlockMemory and calls OnBlockDone for this session; the session owns
    // it, and Deactivate, which CloseSession runs before destroying the session, releases it.
    s.Device = s.Platform.Open(s.Settings.Device, s.Settings.Format, blocks, [&s] { OnBlockDone(s); });
    deviceClaim = &s;
    s.Active = true;
    s.BlockFree.fill(true);
    s.Written.clear();
    // Mixing restarts from the saved position, so plays kept through deactivation continue from
    // where output stopped.
    s.MixPos = s.SavedPosition;
    SetPosition(s, s.SavedPosition);
    FillBlocksPaused(s);
}

void WaveMixerOpenChannel(TMixSession* session, int channel, uint32_t flags) {
    TMixSession& s = Check(session);
    // Flags 0 opens one channel and refuses one already open; kMixAllChannels opens all, ignoring
    // channel; kMixFirstChannels reads channel as a count, so 3 opens channels 0 to 2.
    if (flags == 0) {
        if (channel < 0 || channel >= kMixChannels) Fail(kInvalidChannel);
        if (s.ChannelOpen[static_cast<std::size_t>(channel)]) Fail(kChannelAlreadyOpen);
        SetChannelOpen(s, channel, true);
    } else if (flags == kMixAllChannels) {
        for (int ch = 0; ch < kMixChannels; ++ch) SetChannelOpen(s, ch, true);
    } else if (flags == kMixFirstChannels) {
        if (channel < 1 || channel > kMixChannels) Fail(kInvalidChannelCount);
        for (int ch = 0; ch < channel; ++ch) SetChannelOpen(s, ch, true);
    } else {
        Fail(kInvalidFlags);
    }
}

void WaveMixerFlushChannel(TMixSession* session, int channel, uint32_t flags) {
    TMixSession& s = Check(session);
    // Only kMixAllChannels and kMixNoRemix are accepted; with kMixAllChannels the channel argument
    // is neither checked nor used.
    if (flags & ~(kMixAllChannels | kMixNoRemix)) Fail(kInvalidFlag);
    if (!(flags & kMixAllChannels)) CheckChannel(s, channel);
    auto flushes = [&](int ch) { return (flags & kMixAllChannels) || ch == channel; };
    bool dropped = false;
    for (int ch = 0; ch < kMixChannels; ++ch) {
        if (!flushes(ch)) continue;
        auto& queue = s.Queues[static_cast<std::size_t>(ch)];
        dropped = dropped || !queue.empty();
        queue.clear();
    }
    // Pending plays for the flushed channels are dropped too, so a later StartPending cannot bring
    // them back.
    s.Pending.remove_if([&](const TMixPlay& p) { return flushes(p.Channel); });
    // Written blocks still carry the dropped plays' sound: remixing from the current position
    // replaces them, while kMixNoRemix lets them play out. Nothing happens when no queue held
    // plays.
    if (dropped && !(flags & kMixNoRemix) && s.Device) RemixFrom(s, Position(s));
}

void WaveMixerCloseChannel(TMixSession* session, int channel, uint32_t flags) {
    TMixSession& s = Check(session);
    if (flags != 0 && flags != kMixAllChannels) Fail(kInvalidFlag);
    if (flags == 0) CheckChannel(s, channel);
    // The flush remixes, so the closed channel falls silent at once, before it is marked closed.
    WaveMixerFlushChannel(session, channel, flags);
    for (int ch = 0; ch < kMixChannels; ++ch)
        if (flags == kMixAllChannels || ch == channel) SetChannelOpen(s, ch, false);
}

TMixWave* WaveMixerOpenWave(TMixSession* session, const TMixWaveSource& source, TWaveMixer* owner, uint32_t flags) {
    TMixSession& s = Check(session);
    const TPcmFormat& format = s.Settings.Format;
    // The output format is checked against the device before any bytes are read; a nonzero
    // platform error number is appended to the message.
    if (const uint32_t error = s.Platform.QueryFormat(s.Settings.Device, format); error != 0)
        throw EWaveMixerError("Failed to open waveform output device #" + std::to_string(error));
    try {
        auto wave = std::make_unique<TMixWave>();
        std::vector<uint8_t> fileBytes;
        std::span<const uint8_t> bytes;
        std::string name;
        if (flags & kMixOpenResource) {
            fileBytes = s.Platform.ReadWaveResource(source.Instance, source.Name, source.ResourceId);
            bytes = fileBytes;
            name = source.ResourceId != 0 ? "res#" + std::to_string(source.ResourceId) : source.Name;
        } else if (flags & kMixOpenMemory) {
            const TMixMemoryFile& m = source.Memory;
            // A memory file needs the "MEM " code and a buffer unless its size is 0; waves loaded
            // this way get no name.
            if (m.IOProc != kMemIOProc || (!m.Buffer && m.Size != 0))
                throw EWaveMixerError(MemoryFileError(kMmioCannotOpen));
            bytes = std::span<const uint8_t>(m.Buffer, m.Size);
        } else {
            fileBytes = s.Platform.ReadWaveFile(source.Name);
            bytes = fileBytes;
            name = source.Name;
        }
        const TPcmWave data = ReadWave(bytes);
        // Samples are converted to the session's format in a new vector, so the source bytes are
        // not needed after this call.
        wave->Samples = ConvertWave(data.Format, data.Samples, format.Channels, format.SamplesPerSec);
        wave->Format = format;
        wave->Owner = owner;
        // Name is zero-filled and at most 15 bytes are copied, so it stays terminated; "res#1234"
        // fits, and longer names are cut.
        std::memcpy(wave->Name, name.data(), std::min(name.size(), sizeof wave->Name - 1));
        s.Waves.push_back(std::move(wave));
        return s.Waves.back().get();
    } catch (const std::bad_alloc&) {
        Fail(kNoWaveMemory);
    }
}

void WaveMixerFreeWave(TMixSession* session, TMixWave* wave) {
    TMixSession& s = Check(session);
    if (!OwnsWave(s, wave)) Fail(kInvalidPointer);
    // Plays of the wave leave every queue and Pending before it is destroyed; written blocks hold
    // mixed bytes, not the wave, so they play out.
    for (auto& queue : s.Queues) queue.remove_if([&](const TMixPlay& p) { return p.Params.Wave == wave; });
    s.Pending.remove_if([&](const TMixPlay& p) { return p.Params.Wave == wave; });
    std::erase_if(s.Waves, [&](const auto& w) { return w.get() == wave; });
}

void WaveMixerPlay(const TMixPlayParams* params) {
    if (!params) Fail(kNilParams);
    TMixSession& s = Check(params->Session);
    if (!params->Wave) Fail(kNilWave);
    if (!s.Active) Fail(kNotActive);
    // Refused before a channel is chosen, so LeastRecentlyUsedChannel always finds an open
    // channel.
    if (s.OpenChannels == 0) Fail(kNoChannelOpen);
    int channel = 0;
    if (params->Flags & kMixUseLRUChannel) {
        channel = LeastRecentlyUsedChannel(s);
    } else {
        // Channel is unsigned, so this single test rejects every out-of-range value, including
        // negative ints cast by the caller.
        if (params->Channel >= kMixChannels) Fail(kInvalidChannel);
        channel = static_cast<int>(params->Channel);
        CheckChannel(s, channel);
    }
    if (!OwnsWave(s, params->Wave)) Fail(kInvalidPointer);
    TMixPlay play;
    play.Params = *params;
    // The copy records the chosen channel, which differs from the request when kMixUseLRUChannel
    // picked it.
    play.Params.Channel = static_cast<uint32_t>(channel);
    play.Channel = channel;
    s.LastPlaySerial[static_cast<std::size_t>(channel)] = ++s.PlaySerial;
    s.Pending.push_back(play);
    // kMixQueueOnly leaves the play in Pending; it starts, in request order, with the next play
    // that reaches StartPending.
    if (params->Flags & kMixQueueOnly) return;
    StartPending(s);
}

void WaveMixerCloseSession(TMixSession* session) {
    TMixSession& s = Check(session);
    // Deactivation first releases the device and its callback; the queues and channels are then
    // cleared before liveSession.reset destroys the session and every wave it owns.
    Deactivate(s);
    for (int ch = 0; ch < kMixChannels; ++ch) {
        s.Queues[static_cast<std::size_t>(ch)].clear();
        SetChannelOpen(s, ch, false);
    }
    s.Pending.clear();
    s.HeadTag = s.TailTag = 0;
    liveSession.reset();
}

// Unlike Check, this never throws and does not look at the tags.
bool WaveMixerIsSession(const TMixSession* session) { return session && session == liveSession.get(); }

unsigned WaveMixerChannelsPlaying(const TMixSession* session) {
    if (!WaveMixerIsSession(session)) return 0;
    unsigned mask = 0;
    for (int ch = 0; ch < kMixChannels; ++ch)
        if (!session->Queues[static_cast<std::size_t>(ch)].empty()) mask |= 1u << ch;
    return mask;
}

// One handler serves the whole process; each call replaces the previous one.
void SetWaveMixerFinishedHandler(std::function<void()> handler) { finishedHandler = std::move(handler); }

}  // namespace mosaro
