#include "gif/GifLzw.h"

#include <algorithm>
#include <cstring>

#include "gif/GifBlocks.h"
#include "gif/GifImage.h"

namespace mosaro {

std::vector<int> GIFRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

// ---- decoder ----

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kStackSize = 8192;
// Codes are at most 12 bits wide, so the tables need no more than 4096 entries as long as the
// minimum code size leaves room for them: a larger size is refused before the tables are used.
constexpr int kMaxMinCodeSize = 11;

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
        for (int i = 0; i < kMaxCodes; ++i) suffix_[i] = static_cast<uint16_t>(i < clear_ ? i : 0);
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
    uint16_t prefix_[kMaxCodes]{};
    uint16_t suffix_[kMaxCodes]{};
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

// ---- encoders ----

void TGIFEncoder::ColorError() { GIFError(kMsgColorNotInTable); }

void TGIFEncoder::Encode(TStream& stream, int minCodeSize, int colorCount, const uint8_t* data, bool interlaced,
                         int height, int width) {
    minCodeSize_ = std::clamp(minCodeSize, 2, 8);
    colorCount_ = colorCount;
    data_ = data;
    interlaced_ = interlaced;
    height_ = height;
    width_ = width;
    initCodeSize_ = minCodeSize_ + 1;
    GIFWriteByte(stream, static_cast<uint8_t>(minCodeSize_));
    codeSize_ = initCodeSize_;
    maxCode_ = (1 << codeSize_) - 1;
    clearCode_ = 1 << (initCodeSize_ - 1);
    endCode_ = clearCode_ + 1;
    baseCode_ = clearCode_ + 2;
    bucket_ = 0;
    bits_ = 0;
    clearFlag_ = false;
    writer_ = std::make_unique<TGIFWriter>(stream, warning_);
    if (data && width >= 1 && height >= 1) Compress();
    Output(endCode_);
    writer_->Finish();
    writer_.reset();
    GIFWriteByte(stream, 0);
}

template <typename Fn>
void TGIFEncoder::ForEachPixel(Fn&& fn) {
    for (int row : GIFRowOrder(height_, interlaced_)) {
        const uint8_t* p = data_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) fn(p[x]);
    }
}

void TGIFEncoder::FlushBits() {
    while (bits_ > 0) {
        writer_->Put(static_cast<uint8_t>(bucket_));
        bucket_ >>= 8;
        bits_ -= 8;
    }
    bits_ = 0;
}

void TGIFEncoder::Clear() {
    clearFlag_ = true;
    Output(clearCode_);
}

// ---- THashTable ----

// Collisions move to the next slot, so a probe visits every slot before it could come back.
void THashTable::Insert(uint32_t key, int code) {
    int h = Hash(key);
    while (!Free(slots_[static_cast<std::size_t>(h)]))
        if (++h == kSize) h = 0;
    Store(h, key, code);
}

int THashTable::Lookup(uint32_t key) const {
    int slot = 0;
    return Probe(key, Hash(key), slot);
}

// ---- TLZWEncoder ----

void TLZWEncoder::Clear() {
    TGIFEncoder::Clear();
    table_->Clear();
    freeCode_ = clearCode_ + 2;
}

void TLZWEncoder::Compress() {
    constexpr uint32_t kValid = 0x80000000u;
    table_ = std::make_unique<THashTable>();
    Clear();
    THashTable& table = *table_;
    TGIFWriter& writer = *writer_;
    const int colors = colorCount_;
    // The per-pixel state lives in locals so that it stays in registers: the current prefix and
    // its part of the next key's home slot, and the output bits. The miss path below does what
    // Output does for codes other than the clear and end codes; Clear works on the members.
    int prefix = -1;
    int part = 0;
    // For each prefix code, the last key found or added with it: valid bit, pixel << 12, code.
    // Pictures repeat the same extensions often, and this finds them without probing. Emptied
    // whenever the table is.
    std::array<uint32_t, 4096> lastChild{};
    uint32_t bucket = bucket_;
    int bits = bits_;
    int size = codeSize_;
    int maxCode = maxCode_;
    int freeCode = freeCode_;
    for (int row : GIFRowOrder(height_, interlaced_)) {
        const uint8_t* p = data_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        const uint8_t* const end = p + width_;
        // Every pixel of the row is checked before any of it is coded.
        if (*std::max_element(p, end) >= colors) ColorError();
        if (prefix < 0) {
            prefix = *p++;
            part = THashTable::PrefixPart(prefix);
        }
        for (; p < end; ++p) {
            const uint8_t c = *p;
            const uint32_t last = lastChild[static_cast<std::size_t>(prefix)];
            if (last == (kValid | (uint32_t{c} << 12) | (last & 0x0FFFu))) {
                prefix = static_cast<int>(last & 0x0FFFu);
                part = THashTable::PrefixPart(prefix);
                continue;
            }
            const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | c;
            int slot = 0;
            const int code = table.Probe(key, THashTable::HashWith(part, prefix, c), slot);
            if (code >= 0) {
                lastChild[static_cast<std::size_t>(prefix)] = kValid | (uint32_t{c} << 12) | static_cast<uint32_t>(code);
                prefix = code;
                part = THashTable::PrefixPart(code);
                continue;
            }
            // Output (prefix).
            bucket = bits > 0 ? (static_cast<uint32_t>(prefix) << bits) | (bucket & ((1u << bits) - 1))
                              : static_cast<uint32_t>(prefix);
            bits += size;
            while (bits >= 8) {
                writer.Put(static_cast<uint8_t>(bucket));
                bucket >>= 8;
                bits -= 8;
            }
            if (freeCode > maxCode) {
                if (size < 12) {
                    ++size;
                    maxCode = (1 << size) - 1;
                } else {
                    maxCode = 4096;
                }
            }
            prefix = c;
            part = THashTable::PrefixPart(c);
            if (freeCode >= 4095) {
                bucket_ = bucket;
                bits_ = bits;
                codeSize_ = size;
                maxCode_ = maxCode;
                Clear();
                lastChild.fill(0);
                bucket = bucket_;
                bits = bits_;
                size = codeSize_;
                maxCode = maxCode_;
                freeCode = freeCode_;
            } else {
                table.Store(slot, key, freeCode);
                lastChild[key >> 8] = kValid | ((key & 0xFFu) << 12) | static_cast<uint32_t>(freeCode);
                ++freeCode;
            }
        }
    }
    bucket_ = bucket;
    bits_ = bits;
    codeSize_ = size;
    maxCode_ = maxCode;
    freeCode_ = freeCode;
    prefix_ = prefix;
    Output(prefix_);
    table_.reset();
}

// ---- TRLEEncoder ----

int64_t GIFIntegerSqrt(int64_t x) {
    if (x < 2) return x;
    int digits = 0;
    for (int64_t t = x; t > 0; t >>= 2) ++digits;
    int64_t r = int64_t{1} << digits;
    for (;;) {
        const int64_t next = (x / r + r) / 2;
        if (next == r || next == r + 1) return r;
        r = next;
    }
}

int64_t TRLEEncoder::TriangleCount(int64_t count, int64_t n) const {
    int64_t cost = 0;
    const int64_t per = n * (n + 1) / 2;
    while (count >= per) {
        cost += n;
        count -= per;
    }
    if (count > 0) {
        int64_t m = GIFIntegerSqrt(count);
        while (m * (m + 1) >= 2 * count) --m;
        while (m * (m + 1) < 2 * count) ++m;
        cost += m;
    }
    return cost;
}

void TRLEEncoder::Clear() {
    bumpThreshold_ = bumpInit_;
    clearThreshold_ = clearInit_;
    outCount_ = 0;
    tableSize_ = 0;
    TGIFEncoder::Clear();
    codeSize_ = initCodeSize_;
}

void TRLEEncoder::PlainOutput(int code) {
    clearFlag_ = false;
    Output(code);
    ++outCount_;
    if (outCount_ >= bumpThreshold_) {
        ++codeSize_;
        bumpThreshold_ += int64_t{1} << (codeSize_ - 1);
    }
    if (outCount_ >= clearThreshold_) Clear();
}

void TRLEEncoder::ResetClearThreshold() {
    clearThreshold_ = clearInit_;
    if (outCount_ >= clearThreshold_) Clear();
}

void TRLEEncoder::FlushFromClear(int64_t count) {
    clearThreshold_ = maxTableCodes_;
    tablePixel_ = runPixel_;
    int64_t n = 1;
    while (count > 0) {
        if (n == 1) {
            tableSize_ = 1;
            PlainOutput(runPixel_);
            --count;
        } else if (n <= count) {
            tableSize_ = n;
            PlainOutput(static_cast<int>(baseCode_ + n - 2));
            count -= n;
        } else {
            ++tableSize_;
            PlainOutput(count == 1 ? runPixel_ : static_cast<int>(baseCode_ + count - 2));
            count = 0;
        }
        n = outCount_ == 0 ? 1 : n + 1;
    }
    ResetClearThreshold();
}

void TRLEEncoder::FlushClearOrRepeat(int64_t count) {
    if (1 + TriangleCount(count, maxTableCodes_) < count) {
        Clear();
        FlushFromClear(count);
        return;
    }
    for (; count > 0; --count) PlainOutput(runPixel_);
}

void TRLEEncoder::FlushWithTable(int64_t count) {
    int64_t repeats = count / tableSize_;
    int64_t left = count % tableSize_;
    int64_t extra = left > 0 ? 1 : 0;
    if (outCount_ + repeats + extra > maxTableCodes_) {
        repeats = maxTableCodes_ - outCount_;
        left = count - repeats * tableSize_;
        extra = 1 + TriangleCount(left, maxTableCodes_);
    }
    if (1 + TriangleCount(count, maxTableCodes_) < repeats + extra) {
        Clear();
        FlushFromClear(count);
        return;
    }
    clearThreshold_ = maxTableCodes_;
    const int repeatCode = static_cast<int>(baseCode_ + tableSize_ - 2);
    for (; repeats > 0; --repeats) PlainOutput(repeatCode);
    if (left > 0) {
        if (clearFlag_)
            FlushFromClear(left);
        else if (left == 1)
            PlainOutput(runPixel_);
        else
            PlainOutput(static_cast<int>(baseCode_ + left - 2));
    }
    ResetClearThreshold();
}

void TRLEEncoder::Flush(int64_t count) {
    if (count == 1)
        PlainOutput(runPixel_);
    else if (clearFlag_)
        FlushFromClear(count);
    else if (tableSize_ < 2 || tablePixel_ != runPixel_)
        FlushClearOrRepeat(count);
    else
        FlushWithTable(count);
}

void TRLEEncoder::Compress() {
    bumpInit_ = clearCode_ - 1;
    clearInit_ = minCodeSize_ <= 3 ? 9 : clearCode_ - 2;
    maxTableCodes_ = 4095 - baseCode_;
    Clear();
    runPixel_ = -1;
    int64_t runLength = 0;
    const int colors = colorCount_;
    ForEachPixel([&](uint8_t c) {
        if (c >= colors) ColorError();
        if (runLength > 0 && c != runPixel_) Flush(runLength);
        if (c == runPixel_) {
            ++runLength;
        } else {
            runPixel_ = c;
            runLength = 1;
        }
    });
    if (runLength > 0) Flush(runLength);
}

// ---- frame ----

void GIFCompress(TGIFSubImage& frame, TStream& stream) {
    TGIFImage* image = frame.Image();
    int bits;
    int colors;
    if (frame.ColorMap().Empty()) {
        bits = image ? image->BitsPerPixel() : 8;
        colors = 1 << bits;
    } else {
        colors = frame.ColorMap().Count();
        bits = frame.ColorMap().BitsPerPixel();
    }
    TGIFWarningHandler warning = image ? image->WarningHandler() : TGIFWarningHandler{};
    std::unique_ptr<TGIFEncoder> encoder;
    if (image && image->Compression() == ecRLE)
        encoder = std::make_unique<TRLEEncoder>(warning);
    else
        encoder = std::make_unique<TLZWEncoder>(warning);
    encoder->Encode(stream, bits, colors, frame.Data(), frame.Interlaced(), frame.Height(), frame.Width());
}

}  // namespace mosaro
