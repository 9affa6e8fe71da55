// Picture decoding on arbitrary bytes (a custom skin picked by the player, a damaged file in
// GameData), through the calls the game makes (the photo picker tries PNG, then JPEG): it
// must never crash or hit undefined behaviour, and a picture that decodes has sane sides,
// its whole pixel buffer, and encodes to a PNG that decodes back to the same pixels. The
// decoder libraries are the system's, not instrumented: the seeds also run under valgrind
// (fuzz.seeds.picture in the tests), which sees their uninitialised reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace {

void CheckDecoded(const platform::Image& image) {
    if (image.Width() < 1 || image.Height() < 1 || image.Width() > platform::Image::kMaxSide ||
        image.Height() > platform::Image::kMaxSide)
        std::abort();
    if (image.Channels() != 3 && image.Channels() != 4) std::abort();
    const std::size_t pixels = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    if (image.ByteCount() != pixels * static_cast<std::size_t>(image.Channels())) std::abort();
    std::vector<std::uint8_t> premultiplied;
    image.ToPremultipliedRGBA(premultiplied);
    if (premultiplied.size() != pixels * 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Image png;
    if (png.DecodePNG(data, size)) {
        CheckDecoded(png);
        if (png.Channels() == 4 && png.Width() * png.Height() <= 256 * 256) {
            std::string encoded;
            if (!platform::Image::EncodePNG(png.Width(), png.Height(), png.Data(), false, encoded)) std::abort();
            platform::Image back;
            if (!back.DecodePNG(encoded.data(), encoded.size())) std::abort();
            if (back.Width() != png.Width() || back.Height() != png.Height() || back.Channels() != 4) std::abort();
            for (std::size_t i = 0; i < png.ByteCount(); ++i)
                if (back.Data()[i] != png.Data()[i]) std::abort();
        }
    } else if (!png.Empty()) {
        std::abort();  // a refused picture leaves nothing behind
    }
    platform::Image jpeg;
    if (jpeg.DecodeJPEG(data, size))
        CheckDecoded(jpeg);
    else if (!jpeg.Empty())
        std::abort();
    return 0;
}
