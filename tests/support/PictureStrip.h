#pragma once
// Frames of one size laid out left to right in rows of a given number of columns, written as
// one PNG so that people can look at motion and effects. A frame is RGBA pixels, from the
// CPU sketch (rows top-down) or read back from GL (rows bottom-up). Any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PictureStrip {
public:
    // columns 0: every frame in one row.
    explicit PictureStrip(int columns = 0) : columns_(columns) {}

    // A frame of width x height; one of another size than the first is refused.
    bool Add(const std::vector<std::uint8_t>& rgba, int width, int height, bool bottomUp = false);

    size_t Count() const { return frames_.size(); }
    // Frame i, rows top-down.
    const std::vector<std::uint8_t>& Frame(size_t i) const { return frames_[i]; }
    // Pixels of frame i that pass the test (given the 4 bytes of each pixel).
    template <typename Test>
    int CountPixels(size_t i, Test test) const {
        int n = 0;
        for (size_t p = 0; p + 3 < frames_[i].size(); p += 4) n += test(&frames_[i][p]) ? 1 : 0;
        return n;
    }

    // Writes the strip to path (its folders made); false when empty or not written.
    bool Write(const std::string& path) const;
    // Where a strip of that name is looked at: tests/frames/<name>.png under the build tree.
    static std::string FramePath(const std::string& name);

private:
    int columns_;
    int w_ = 0, h_ = 0;
    std::vector<std::vector<std::uint8_t>> frames_;
};
