// The octree colour quantizer: the palette of at most a given number of colours for a picture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "gif/GifTypes.h"

namespace mosaro {

class TColorQuantizer {
public:
    // ColorBits is the depth of the tree (1..8); MaxColors the most leaves kept (>= 1).
    TColorQuantizer(int maxColors, int colorBits);
    ~TColorQuantizer();
    TColorQuantizer(const TColorQuantizer&) = delete;
    TColorQuantizer& operator=(const TColorQuantizer&) = delete;

    void AddColor(int red, int green, int blue);
    // Adds every pixel (0x??RRGGBB words).
    void AddPixels(std::span<const uint32_t> pixels);
    int Leaves() const { return leaves_; }
    // The leaves' average colours, depth first.
    TGIFPalette Palette() const;

private:
    struct Node;
    Node* NewNode(int level);
    void Reduce();

    std::unique_ptr<Node> root_;
    int leaves_ = 0;
    std::array<Node*, 9> reducible_{};
    int maxColors_;
    int colorBits_;
};

}  // namespace mosaro
