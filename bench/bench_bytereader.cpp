// Reading records through the bounded byte reader, against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "classlib/ByteReader.h"

namespace {

// 4096 records of 40 bytes make 163840 bytes, read as ten 32-bit fields per record.
constexpr std::size_t kRecords = 4096;
constexpr std::size_t kRecordSize = 40;

std::vector<uint8_t> MakeRecords() {
    std::vector<uint8_t> bytes(kRecords * kRecordSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}

void BM_ByteReaderRecords(benchmark::State& state) {
    const auto bytes = MakeRecords();
    for (auto _ : state) {
        // A fresh reader each iteration starts at offset 0. The loops read 4096 * 10 * 4 bytes,
        // exactly the buffer, so no read goes past its end.
        mosaro::ByteReader r(bytes);
        uint32_t sum = 0;
        for (std::size_t i = 0; i < kRecords; ++i)
            for (int f = 0; f < 10; ++f) sum += r.U32();
        benchmark::DoNotOptimize(sum);
    }
    // Both benchmarks report bytes per second over the same buffer, so their rates compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const auto bytes = MakeRecords();
    std::vector<uint8_t> out(bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_ByteReaderRecords);
BENCHMARK(BM_Memcpy);
BENCHMARK_MAIN();
