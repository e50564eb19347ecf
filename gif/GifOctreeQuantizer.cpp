/*
 * Builds an octree of colours to cut a picture down to at most a given number of colours. Each
 * added colour descends one level per bit, from the top bit down, to a leaf that sums and counts
 * it. Whenever the leaves outnumber the limit, the deepest inner node is folded into a leaf.
 * Per-level lists of inner nodes are threaded through their next fields, and Palette reads the
 * leaves depth first.
 */
#include "gif/GifOctreeQuantizer.h"

#include <algorithm>

namespace mosaro {

struct TColorQuantizer::Node {
    bool leaf = false;
    // Sums of every colour that ended at this node or was folded into it; each channel's average
    // is its sum over count.
    uint64_t count = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    // Links the inner nodes of one level into that level's reducible_ list, newest first; a node
    // leaves its list when it is reduced.
    Node* next = nullptr;
    std::array<std::unique_ptr<Node>, 8> children;
};

// The limits are forced into range: maxColors 0 becomes 1 and colorBits 12 becomes 8. Since
// colorBits is at least 1, the root at level 0 starts as an inner node.
TColorQuantizer::TColorQuantizer(int maxColors, int colorBits)
    : maxColors_(std::max(maxColors, 1)), colorBits_(std::clamp(colorBits, 1, 8)) {
    root_.reset(NewNode(0));
}

TColorQuantizer::~TColorQuantizer() = default;

TColorQuantizer::Node* TColorQuantizer::NewNode(int level) {
    auto* node = new Node;  // adopted by its parent's child slot (or the root) at once
    if (level == colorBits_) {
        node->leaf = true;
        ++leaves_;
    } else {
        node->next = reducible_[static_cast<std::size_t>(level)];
        reducible_[static_cast<std::size_t>(level)] = node;
    }
    return node;
}

void TColorQuantizer::AddColor(int red, int green, int blue) {
    Node* node = root_.get();
    int level = 0;
    while (!node->leaf) {
        const int mask = 0x80 >> level, shift = 7 - level;
        // At level 0, red 200, green 100 and blue 130 have top bits 1, 0 and 1, which gives child
        // 5.
        const int index = (((red & mask) >> shift) << 2) | (((green & mask) >> shift) << 1) | ((blue & mask) >> shift);
        std::unique_ptr<Node>& child = node->children[static_cast<std::size_t>(index)];
        ++level;
        if (!child) child.reset(NewNode(level));
        node = child.get();
    }
    ++node->count;
    node->red += static_cast<uint64_t>(red);
    node->green += static_cast<uint64_t>(green);
    node->blue += static_cast<uint64_t>(blue);
    while (leaves_ > maxColors_) Reduce();
}

void TColorQuantizer::AddPixels(std::span<const uint32_t> pixels) {
    for (uint32_t p : pixels) AddColor(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

void TColorQuantizer::Reduce() {
    // Starts at the deepest inner level so the finest distinctions merge first; the list head is
    // the node at that level added most recently.
    int level = colorBits_ - 1;
    while (level > 0 && !reducible_[static_cast<std::size_t>(level)]) --level;
    Node* node = reducible_[static_cast<std::size_t>(level)];
    if (!node) return;  // only the root is left, and it is a leaf
    reducible_[static_cast<std::size_t>(level)] = node->next;
    int children = 0;
    for (std::unique_ptr<Node>& child : node->children) {
        if (!child) continue;
        node->count += child->count;
        node->red += child->red;
        node->green += child->green;
        node->blue += child->blue;
        child.reset();
        ++children;
    }
    node->leaf = true;
    // A node with three children turns three leaves into one, so leaves_ falls by 2. With one
    // child the count stays the same, and AddColor's loop reduces again.
    leaves_ += 1 - children;
}

TGIFPalette TColorQuantizer::Palette() const {
    TGIFPalette palette;
    auto walk = [&palette](const Node* node, auto&& self) -> void {
        if (node->leaf) {
            // Averages are truncated: a sum of 23 over 2 pixels gives 11.
            if (node->count == 0)
                palette.push_back({});
            else
                palette.push_back({static_cast<uint8_t>(node->red / node->count),
                                   static_cast<uint8_t>(node->green / node->count),
                                   static_cast<uint8_t>(node->blue / node->count)});
            return;
        }
        for (const std::unique_ptr<Node>& child : node->children)
            if (child) self(child.get(), self);
    };
    walk(root_.get(), walk);
    return palette;
}

}  // namespace mosaro
