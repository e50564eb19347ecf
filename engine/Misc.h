// Word copies used when piece buffers are filled.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mosaro {

// Copies Count 32-bit words from Source to Dest; nothing for Count 0.
void CopyLongwords(const void* Source, void* Dest, std::size_t Count);

}  // namespace mosaro
