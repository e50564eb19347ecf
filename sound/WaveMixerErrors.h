// The wave mixer's exception class and its fixed messages.
#pragma once

#include <string>

#include "classlib/Exceptions.h"

namespace mosaro {

// Declares EWaveMixerError as a kind of the class library's Exception through its macro; both wave
// platforms shown here raise this one type, either with a message from the table below or with a
// message built around a name or an error number.
MOSARO_EXCEPTION(EWaveMixerError, Exception);

namespace wavemixer_msg {
// The fixed texts that callers hand to EWaveMixerError; of these, the Windows platform here raises
// kNoCallbackWindow when its hidden window cannot be created and kLockResourceFailed when a loaded
// resource cannot be locked.
inline constexpr const char* kSessionAlreadyInitialized = "Session already initialized";
inline constexpr const char* kNoDevices = "No wave output devices available";
inline constexpr const char* kNoWaveMemory =
    "Unable to allocate memory for waveform data.  Try making more memory available by closing other "
    "applications.";
inline constexpr const char* kInvalidSession = "Invalid Session handle";
inline constexpr const char* kNoCallbackWindow = "Failed to create callback window";
inline constexpr const char* kDeviceInUse = "Resource is already allocated to a process";
inline constexpr const char* kInvalidFlags = "Invalid Flags";
inline constexpr const char* kInvalidFlag = "Invalid flag";
inline constexpr const char* kInvalidChannel = "Invalid channel number";
inline constexpr const char* kInvalidChannelCount = "Invalid number of channels";
inline constexpr const char* kChannelAlreadyOpen = "The channel has already been opened";
inline constexpr const char* kWriteFailed = "Failed to write block to device";
// kNilParams and kNilWave both name WaveMixerPlay in their own text, so they read the same
// wherever they are raised.
inline constexpr const char* kNilParams = "nil parameters pointer passed to WaveMixerPlay";
inline constexpr const char* kNilWave = "nil wave pointer passed to WaveMixerPlay!";
inline constexpr const char* kNotActive = "Wave device not allocated, call WaveMixerActivate(hMixSession,TRUE)";
inline constexpr const char* kNoChannelOpen = "You must open a channel before you can play a wave";
inline constexpr const char* kChannelNotOpen = "The specified channel was not open";
inline constexpr const char* kNotEnoughMemory = "Not enough memory";
inline constexpr const char* kInvalidPointer = "The given pointer was not valid";
inline constexpr const char* kFormatNotSupported = "File format not supported";
inline constexpr const char* kLockResourceFailed = "Failed to lock \"WAVE\" resource";
inline constexpr const char* kNotWave = "This is not a WAVE file";
inline constexpr const char* kCorrupted = "WAVE file is corrupted";
inline constexpr const char* kFormatChunk = "Failed to read format chunk";
inline constexpr const char* kNotPcm = "The file is not a PCM file";
inline constexpr const char* kNoDataChunk = "WAVE file has no data chunk";
inline constexpr const char* kEmptyData = "The data chunk has no data";
inline constexpr const char* kReadData = "Failed to read data chunk";
inline constexpr const char* kConvertFailed = "Failed to convert wave format";
inline constexpr const char* kInitFailed = "Initialization failed (WaveMixerInit)";

// An in-memory file that cannot be opened (not a "MEM " file, or no buffer for its size), with the
// number the multimedia file functions give a file they cannot open.
inline constexpr int kMmioCannotOpen = 259;
// Builds the message for a memory file that would not open, with Error written in decimal; for
// kMmioCannotOpen the text begins "Failed to open memory file, mmioOpen error=259." and then
// continues with the fixed tail.
inline std::string MemoryFileError(int error) {
    return "Failed to open memory file, mmioOpen error=" + std::to_string(error) +
           ".#13May need to make sure memory is read-write";
}
}  // namespace wavemixer_msg

}  // namespace mosaro
