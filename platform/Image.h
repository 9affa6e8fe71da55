#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded picture in memory: rows top to bottom, 8 bits per channel, straight alpha.
// Pictures with an alpha channel (or transparency) have 4 channels (RGBA), the others 3
// (RGB); grey pictures are widened to RGB. Owned by whoever made it.
//
// PNG is decoded by libpng, JPEG by libjpeg-turbo, both in one pass over the data with
// their work bounded (sides, chunk sizes, scans, memory), so a hostile file costs at most
// one picture of kMaxSide x kMaxSide. Bytes after a picture's end mark are ignored.
class Image {
public:
    // Sides above this are refused, so an outside file cannot make us allocate wildly.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // An ancillary PNG chunk (a colour profile, a text) may hold at most this much.
    static constexpr std::size_t kMaxPngChunkBytes = 8u * 1024u * 1024u;
    // A JPEG of more scans is refused (each scan of a progressive JPEG passes over the
    // whole picture); photos have about ten.
    static constexpr int kMaxJpegScans = 100;
    // The JPEG decoder's own working memory (a progressive photo of 8000 x 6000 needs
    // about 150 MB).
    static constexpr long kMaxJpegWorkBytes = 512l * 1024l * 1024l;

    // Decodes PNG data. False (and the image empty, Error() says why) when the data is not
    // a PNG, is corrupt or truncated, or is larger than kMaxSide on a side.
    bool DecodePNG(const void* data, std::size_t size);
    // The same for JPEG data (photos); never an alpha channel.
    bool DecodeJPEG(const void* data, std::size_t size);
    // Reads and decodes a PNG file (a packaged path is resolved by the caller).
    bool LoadPNG(const std::string& path);
    // Why the last decode or load failed, in a few words ("not a PNG", "CRC error", ...);
    // empty after a success.
    const std::string& Error() const { return error_; }

    // A blank (all zero) picture; channels 3 or 4.
    void Create(int width, int height, int channels);
    void Clear();

    bool Empty() const { return bytes_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    const std::uint8_t* Data() const { return pixels_.get(); }
    std::uint8_t* Data() { return pixels_.get(); }
    std::size_t ByteCount() const { return bytes_; }

    // The pixels as premultiplied RGBA (what textures hold).
    void ToPremultipliedRGBA(std::vector<std::uint8_t>& out) const;

    // Encodes RGBA rows (straight alpha) as PNG into out. bottomUp: the first row in memory
    // is the bottom row of the picture (as GL reads back). False on a libpng failure.
    static bool EncodePNG(int width, int height, const std::uint8_t* rgba, bool bottomUp, std::string& out);
    // EncodePNG, then the file is replaced atomically; missing parent folders are made.
    static bool WritePNG(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp);
    // This picture as a PNG file (RGB pictures are written with opaque alpha).
    bool SavePNG(const std::string& path) const;

private:
    void Adopt(std::uint8_t* pixels, int width, int height, int channels);
    bool Fail(const char* reason);

    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    std::unique_ptr<std::uint8_t[]> pixels_;  // new[]: the decoders write every byte
    std::size_t bytes_ = 0;
    std::string error_;
};

// Premultiplied RGBA back to straight alpha, in place.
void UnpremultiplyRGBA(std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace platform
