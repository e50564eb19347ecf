// The sound platforms of the shell's tests: a fake wave output platform and a fake media platform,
// installed for the life of the object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mosaro::testing {

class ShellSoundFakes {
public:
    // WaveDevices: how many wave output devices the platform reports (0: none). TempDir: where
    // the media players' temporary files go.
    ShellSoundFakes(int WaveDevices, const std::filesystem::path& TempDir);
    ~ShellSoundFakes();
    ShellSoundFakes(const ShellSoundFakes&) = delete;
    ShellSoundFakes& operator=(const ShellSoundFakes&) = delete;

    // Blocks written to the wave output device so far (0 while none is open).
    std::size_t WaveBlocksWritten() const;
    // Whether the wave output device is open now.
    bool WaveDeviceOpen() const;
    // The media device that opened File plays on at Ms milliseconds.
    void SetMediaPosition(const std::string& File, int64_t Ms);
    // The commands given to the media device that opened File, oldest first.
    std::vector<std::string> MediaCommands(const std::string& File) const;
    // Forgets the commands recorded so far.
    void ClearMediaCommands();
    std::size_t MediaDevices() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A short 8-bit mono PCM wave file.
std::vector<uint8_t> TestWave();

}  // namespace mosaro::testing
