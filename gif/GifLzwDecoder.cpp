#include "gif/GifLzwDecoder.h"

#include <algorithm>
#include <cstring>

#include "gif/GifBlocks.h"
#include "gif/GifImage.h"
#include "gif/GifLzw.h"

namespace mosaro {

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kStackSize = 8192;
// The largest minimum code size read. At 12 the clear code is 4096, so no entry can be added and
// every code is 13 bits wide: the tables cover every 13-bit code, entries above the clear code
// staying empty.
constexpr int kMaxMinCodeSize = 12;
constexpr int kTableSize = 2 * kMaxCodes;

class TLZWDecoder {
public:
    TLZWDecoder(int minCodeSize, TGIFReader& reader, TGIFWarningHandler warning)
        : reader_(reader), warning_(std::move(warning)), minCodeSize_(minCodeSize) {
        clear_ = 1 << minCodeSize;
        end_ = clear_ + 1;
        state_.codeSize = minCodeSize + 1;
        state_.max = 2 * clear_;
        state_.next = clear_ + 2;
    }

    // Fills up to Count pixels; returns how many were filled (fewer when the data ended).
    int Fill(uint8_t* out, int count);

private:
    // The decoding state. Fill works on a copy in locals, since every pixel it stores could
    // otherwise alias the members and force them back to memory.
    struct State {
        int codeSize = 0, max = 0, next = 0;
        int first = 0, old = 0;
        bool fresh = true;
        int sp = 0;
        uint64_t acc = 0;
        int bits = 0;
        const uint8_t* in = nullptr;
        std::size_t avail = 0;
    };

    // Makes at least Need bits available; false (after a warning) when the data ends first.
    bool Refill(State& st, int need) {
        while (st.bits < need) {
            if (st.avail == 0) {
                reader_.Consume(reader_.Available());
                if (!reader_.Fill()) {
                    if (warning_) warning_(&reader_, svWarning, kMsgBitUnderrun);
                    return false;
                }
                st.in = reader_.Data();
                st.avail = reader_.Available();
            }
            while (st.bits <= 56 && st.avail > 0) {
                st.acc |= uint64_t{*st.in++} << st.bits;
                st.bits += 8;
                --st.avail;
            }
        }
        return true;
    }

    void ResetTable(State& st) {
        std::memset(prefix_, 0, sizeof prefix_);
        for (int i = 0; i < kTableSize; ++i) suffix_[i] = static_cast<uint16_t>(i < clear_ ? i : 0);
        st.codeSize = minCodeSize_ + 1;
        st.max = 2 * clear_;
        st.next = clear_ + 2;
        st.sp = 0;
    }

    TGIFReader& reader_;
    TGIFWarningHandler warning_;
    int minCodeSize_;
    int clear_ = 0, end_ = 0;
    State state_;
    uint16_t prefix_[kTableSize]{};
    uint16_t suffix_[kTableSize]{};
    uint16_t stack_[kStackSize];
};

int TLZWDecoder::Fill(uint8_t* out, int count) {
    State st = state_;
    int i = 0;
    // Reads a code of the current size into Code; false when the data ended.
    auto readCode = [&](int& code) {
        if (st.bits < st.codeSize && !Refill(st, st.codeSize)) return false;
        code = static_cast<int>(st.acc & ((uint64_t{1} << st.codeSize) - 1));
        st.acc >>= st.codeSize;
        st.bits -= st.codeSize;
        return true;
    };
    auto push = [&](int value) {
        if (st.sp >= kStackSize) GIFError(kMsgInvalidData);
        stack_[st.sp++] = static_cast<uint16_t>(value);
    };
    while (i < count) {
        if (st.sp > 0) {
            const int n = std::min(st.sp, count - i);
            const uint16_t* top = stack_ + st.sp;
            for (int k = 0; k < n; ++k) out[i + k] = static_cast<uint8_t>(top[-1 - k]);
            st.sp -= n;
            i += n;
            continue;
        }
        // Decode the next code onto the stack.
        int code;
        if (st.fresh) {
            st.fresh = false;
            code = clear_;
        } else if (!readCode(code)) {
            break;
        }
        if (code == end_) break;
        if (code == clear_) {
            ResetTable(st);
            do {
                if (!readCode(code)) goto done;
            } while (code == clear_);
            // An end code right after a clear is an empty frame: its pixels keep their cleared value.
            if (code == end_) break;
            st.first = st.old = code;
            push(code);
            continue;
        }
        const int incoming = code;
        if (code >= st.next) {
            push(st.first);
            code = st.old;
        }
        while (code >= clear_) {
            push(suffix_[code]);
            if (prefix_[code] == code) GIFError(kMsgCircularEntry);
            code = prefix_[code];
        }
        st.first = suffix_[code];
        push(st.first);
        if (st.next < kMaxCodes) {
            prefix_[st.next] = static_cast<uint16_t>(st.old);
            suffix_[st.next] = static_cast<uint16_t>(st.first);
            ++st.next;
            if (st.next >= st.max && st.max <= kMaxCodes - 1) {
                st.max *= 2;
                ++st.codeSize;
            }
        }
        st.old = incoming;
    }
done:
    // Hand back what the bit buffer took from the reader but did not use as whole bytes.
    reader_.Consume(reader_.Available() - st.avail);
    st.in = reader_.Data();
    state_ = st;
    return i;
}

void ReportProgress(TGIFImage* image, TStream& stream) {
    if (!image || !image->HasProgress()) return;
    const int64_t size = stream.Size();
    const int percent = size > 0 ? static_cast<int>(stream.Position() * 100 / size) : 0;
    image->Progress(image, TProgressStage::psRunning, percent, kMsgLoading);
}

}  // namespace

void GIFDecompress(TGIFSubImage& frame, TStream& stream) {
    TGIFImage* image = frame.Image();
    TGIFWarningHandler warning = image ? image->WarningHandler() : TGIFWarningHandler{};
    uint8_t minCodeSize = 0;
    if (stream.Read(&minCodeSize, 1) != 1) {
        frame.Warning(svWarning, kMsgPrematureEnd);
        return;
    }
    if (minCodeSize > kMaxMinCodeSize) {
        // Refused before any table is set up; the frame's data is skipped so that the blocks
        // after it can still be read.
        frame.Warning(svWarning, kMsgInvalidData);
        TGIFReader(stream, warning).SkipRest();
        return;
    }
    frame.AllocateData();
    TGIFReader reader(stream, warning);
    const int width = frame.Width();
    const int height = frame.Height();
    if (!frame.PixelData().empty()) {
        auto decoder = std::make_unique<TLZWDecoder>(minCodeSize, reader, warning);
        uint8_t* data = frame.Data();
        constexpr int kProgressStep = 10000;
        if (!frame.Interlaced()) {
            const uint64_t total = uint64_t(width) * uint64_t(height);
            for (uint64_t at = 0; at < total;) {
                const int chunk = static_cast<int>(std::min<uint64_t>(kProgressStep, total - at));
                const int got = decoder->Fill(data + at, chunk);
                at += static_cast<uint64_t>(got);
                if (got < chunk) break;
                if (at < total) ReportProgress(image, stream);
            }
        } else {
            int sinceProgress = 0;
            for (int row : GIFRowOrder(height, true)) {
                uint8_t* line = data + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
                if (decoder->Fill(line, width) < width) break;
                sinceProgress += width;
                if (sinceProgress >= kProgressStep) {
                    sinceProgress = 0;
                    ReportProgress(image, stream);
                }
            }
        }
    }
    reader.SkipRest();
}

}  // namespace mosaro
