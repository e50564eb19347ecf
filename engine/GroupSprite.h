// A dragged group of joined pieces, composed once for the whole drag.
//
// Where some member has an opaque pixel, the frame's pixel does not depend on what lies under the
// group: blending an opaque pixel replaces what is under it, and what is drawn over it afterwards
// (members higher in the z-order, bevels) is the group's own. Such pixels are composed here once
// and copied into each frame; the rest of the group's area (the shadows, and the bevels where they
// fall beside the pieces) is drawn in each frame as a full drawing of the group draws it, in the
// same order. A frame is therefore the same, pixel for pixel, as drawing every member.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Bevel.h"
#include "engine/PieceSprite.h"
#include "imaging/Bitmap32.h"

namespace mosaro {

class TGroupSprite {
public:
    // A member of the group: its place in the piece array, whether its shadow is drawn, and its
    // rotation and position relative to the first member when the group was composed.
    struct TMember {
        int32_t Row = 0;
        int32_t Col = 0;
        bool Shadow = false;
        uint8_t Rotation = 0;
        int32_t DX = 0;
        int32_t DY = 0;
        friend bool operator==(const TMember&, const TMember&) = default;
    };

    // The members as a frame would draw them: ShadowOrder those that cast their shadow, in the
    // order their shadows are drawn; BottomUp every member from the bottom of the z-order up (the
    // first of BottomUp's pieces is the first member). Positions are those of the pieces now.
    struct TDrawing {
        std::vector<TMember> ShadowOrder;
        std::vector<TMember> BottomUp;
        bool Flat = false;
        const TBevelPoly* BevelPoly = nullptr;
        TCombineMode Combine = cmBlend;  // the destination's, which the bevels' lines use
        friend bool operator==(const TDrawing&, const TDrawing&) = default;
    };

    // Whether the sprite was composed for this drawing (members, rotations, their places relative
    // to each other, shadows and look), and whether composing it for this drawing was refused.
    bool Matches(const TDrawing& drawing) const { return composed_ && valid_ && drawing == drawing_; }
    bool Refused(const TDrawing& drawing) const { return composed_ && !valid_ && drawing == drawing_; }

    // Composes the group's opaque pixels with PieceScratch's draw settings, drawing each member as
    // the frame does (BlendPieceSprite). False, and nothing kept, when the group cannot be drawn
    // this way: pieces with partly transparent pixels, or draw settings under which an opaque
    // pixel does not replace what is under it.
    bool Build(TPieces& pieces, const TDrawing& drawing, TBitmap32& pieceScratch);

    // Draws the composed group at its pieces' current positions onto Dst (what the frame drew
    // before the group): the shadows and the bevels where they fall beside the group's opaque
    // pixels, then those pixels. False, with nothing drawn, when the group's area does not lie
    // wholly inside Dst and its clip, or a shadow cannot be drawn in parts: the caller then draws
    // every member.
    bool Draw(TBitmap32& dst, const TPieces& pieces, const TBitmap32& shadowScratch) const;

private:
    // Spans [Begin, End) of one row of the sprite.
    struct TSpan {
        int32_t Begin = 0;
        int32_t End = 0;
    };
    // Rows of spans: Spans[RowStart[y] .. RowStart[y + 1]) lie on row y.
    struct TRowSpans {
        std::vector<uint32_t> RowStart;
        std::vector<TSpan> Spans;
    };
    static void CollectSpans(const std::vector<uint8_t>& covered, int32_t width, int32_t height, bool value,
                             TRowSpans& out);

    bool composed_ = false;
    bool valid_ = false;
    TDrawing drawing_;
    TBitmap32 pixels_;
    // The sprite's top-left corner relative to the first member.
    int32_t left_ = 0;
    int32_t top_ = 0;
    TRowSpans opaque_;  // pixels some member covers with an opaque pixel
    TRowSpans open_;    // the rest of the sprite
    // The bevel edges that may touch pixels beside the opaque ones, member by member bottom up.
    struct TBevelled {
        TMember Member;
        std::vector<TBevelEdge> Edges;
    };
    std::vector<TBevelled> bevelled_;
};

}  // namespace mosaro
