// Whole-buffer compression over zlib, and the two whole-stream operations the project body uses.
//
// Inflating stops with EZDecompressionError on corrupt or truncated data, on a stream that asks
// for a preset dictionary, and when the output would pass a size cap, so a few crafted bytes can
// neither hang the reader nor make it allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

class TMemoryStream;

MOSARO_EXCEPTION(EZLibError, Exception);
MOSARO_EXCEPTION(EZCompressionError, EZLibError);
MOSARO_EXCEPTION(EZDecompressionError, EZLibError);
// Raised (with zlib's "insufficient memory") when inflating would pass the caller's size cap.
MOSARO_EXCEPTION(EZOutputLimitError, EZDecompressionError);

// The four compression levels: none, fastest, zlib's default, best.
enum class TZCompressionLevel { zcNone, zcFastest, zcDefault, zcMax };

// The largest output ZDecompressBuffer produces unless told otherwise.
inline constexpr std::size_t kZMaxDecompressedSize =
    sizeof(void*) >= 8 ? std::size_t{1} << 30 : std::size_t{256} << 20;

// The first output buffer size for compressing InBytes bytes: InBytes + InBytes / 10 + 12,
// rounded up to a multiple of 256.
std::size_t ZCompressOutputEstimate(std::size_t inBytes);

// Deflates the whole input into a complete zlib stream.
std::vector<uint8_t> ZCompressBuffer(std::span<const uint8_t> in, TZCompressionLevel level);
// Inflates one zlib stream from the input. OutEstimate, when non-zero, sizes the first output
// buffer. Bytes after the end of the stream are ignored. Output beyond MaxOut bytes raises
// EZOutputLimitError; the buffer never grows past MaxOut bytes.
std::vector<uint8_t> ZDecompressBuffer(std::span<const uint8_t> in, std::size_t outEstimate = 0,
                                       std::size_t maxOut = kZMaxDecompressedSize);
// The size the input inflates to, found without keeping the output; raises as ZDecompressBuffer
// does (EZOutputLimitError as soon as the output passes MaxOut bytes).
std::size_t ZInflatedSize(std::span<const uint8_t> in, std::size_t maxOut);

// Return Code, or raise with zlib's message for it: EZCompressionError for any negative code;
// EZDecompressionError for any negative code and for a preset-dictionary request.
int ZCompressCheck(int code);
int ZDecompressCheck(int code);

// The whole content of Source, compressed at zlib's default level / inflated, replaces Dest's
// content; Dest's position is 0 afterwards. Source and Dest may be the same stream. Inflating
// stops as ZDecompressBuffer does at MaxOut bytes, and Dest is then left as it was.
void CompressMemoryStream(const TMemoryStream& source, TMemoryStream& dest);
void DecompressMemoryStream(const TMemoryStream& source, TMemoryStream& dest,
                            std::size_t maxOut = kZMaxDecompressedSize);

}  // namespace mosaro
