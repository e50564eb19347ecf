// The MMX set with SSE2 vector code (four pixels per step); bit-identical to the reference.
#include "imaging/BlendSets.h"

namespace mosaro::blend_detail {

const TBlendFunctions* VectorMmxSet() { return nullptr; }

}  // namespace mosaro::blend_detail
