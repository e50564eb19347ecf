// What a project makes of its pictures with the puzzle engine, on the way to its stream: the
// preview of the first puzzle picture, the stored cuts asked for, and the fixed piece shapes that
// older projects lack. The project container itself knows nothing of cutting; it calls these.
#pragma once

#include "data/ProjectData.h"

namespace mosaro {

class TMosaroProject2;

// The preview (the first puzzle picture shrunk below 64 x 64) and the grid its setting gives.
// Nothing changes when the project has no puzzle picture or it does not decode.
void MakeProjectPreview(TMosaroProject2& project);
// Cuts, as the game would, the picture of the project's stored game (when StoreLayout is set) and,
// when the project holds no per-picture cuts yet, every picture whose setting asks for one.
void MakeStoredLayouts(TMosaroProject2& project);
// The side codes of a fresh layout of Picture at the scale of its setting (the project's piece
// scale without one), one u32 per piece in row-major order; no shapes when it does not decode.
TPieceShapeList FixedPieceShapes(const TMosaroProject2& project, const TBMPData& picture);

}  // namespace mosaro
