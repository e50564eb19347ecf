// Byte streams: the abstract TStream, an in-memory stream and a file stream.
//
// Read and Write transfer at most the bytes asked for and return how many moved; ReadBuffer and
// WriteBuffer raise EReadError / EWriteError on a short transfer. Positions and sizes are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Transfers up to Count bytes and returns the number transferred.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Moves the position and returns the new one. A negative result position raises EStreamError.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t newSize) = 0;
    // Bytes between the position and the end (0 when the position lies past the end).
    int64_t Remaining();

    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);
    void WriteBuffer(std::span<const uint8_t> bytes) { WriteBuffer(bytes.data(), bytes.size()); }

    // Copies Count bytes from Source's position; 0 copies nothing. Raises EReadError when the
    // source holds fewer bytes. Returns the number copied.
    int64_t CopyFrom(TStream& source, int64_t count);
    // Copies everything from Source's position to its end.
    int64_t CopyAllFrom(TStream& source);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t newSize) override;

    void Clear();
    uint8_t* Memory() { return data_.data(); }
    const uint8_t* Memory() const { return data_.data(); }
    std::span<const uint8_t> Bytes() const { return data_; }
    std::vector<uint8_t>& Data() { return data_; }
    std::vector<uint8_t> TakeData();

    // Replaces the contents with all of Stream (from its beginning); position 0 afterwards.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path) const;

private:
    std::vector<uint8_t> data_;
    std::size_t pos_ = 0;
};

class IFileAccess;

enum TFileMode : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
    // fmCreate creates or truncates the file (EFCreateError on failure); the open modes open an
    // existing file (EFOpenError). Other programs may still read a file we have open for reading.
    TFileStream(const std::filesystem::path& path, unsigned mode);
    ~TFileStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;

    // Pushes buffered bytes to the operating system; raises EWriteError when that fails.
    void Flush();
    const std::filesystem::path& FileName() const { return path_; }

private:
    IFileAccess* access_;  // the file access in use when the stream was opened
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

// Whole-file helpers (EFOpenError when the file cannot be opened).
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace mosaro
