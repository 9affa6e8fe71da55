/*
 * Gathers frames as top-down copies, then lays them into one white sheet and writes it. Because
 * Add turns every frame the same way up and holds all to the first one's size, Write can copy
 * whole rows without checking.
 */
#include "tests/support/PictureStrip.h"

#include <algorithm>
#include <filesystem>

#include "platform/Image.h"

bool PictureStrip::Add(const std::vector<std::uint8_t>& rgba, int width, int height, bool bottomUp) {
    // The byte count must match exactly, at 4 bytes a pixel; a refused frame changes nothing.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    if (!frames_.empty() && (width != w_ || height != h_)) return false;
    w_ = width;
    h_ = height;
    if (!bottomUp) {
        frames_.push_back(rgba);
        return true;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(rgba.size());
    // Row 0 takes the last source row: with height 3, rows 0, 1, 2 come from 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[static_cast<size_t>(height - 1 - y) * row], row, &topDown[static_cast<size_t>(y) * row]);
    frames_.push_back(std::move(topDown));
    return true;
}

bool PictureStrip::Write(const std::string& path) const {
    if (frames_.empty()) return false;
    const int n = static_cast<int>(frames_.size());
    const int columns = columns_ > 0 ? std::min(columns_, n) : n;
    // Rounds up so a part-filled row counts: 7 frames in 3 columns give 3 rows, the last with two
    // white cells.
    const int rows = (n + columns - 1) / columns, width = w_ * columns;
    const size_t row = static_cast<size_t>(w_) * 4;
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * rows * h_ * 4, 255);
    for (int i = 0; i < n; ++i) {
        const size_t left = static_cast<size_t>(i % columns) * w_, top = static_cast<size_t>(i / columns) * h_;
        for (int y = 0; y < h_; ++y)
            std::copy_n(&frames_[static_cast<size_t>(i)][static_cast<size_t>(y) * row], row,
                        &out[((top + y) * width + left) * 4]);
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported through ec; the result comes from WritePNG.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return platform::Image::WritePNG(path, width, rows * h_, out.data(), false);
}

std::string PictureStrip::FramePath(const std::string& name) {
    return std::string(TAMVIK_BINARY_DIR) + "/tests/frames/" + name + ".png";
}
