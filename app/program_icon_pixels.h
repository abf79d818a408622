// The program's icon, rendered from its SVG when the program is built (tools/render_icon).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pekano::program_icon {

// The sizes, smallest first, each a square of that many pixels a side.
extern const int kSizes[];
extern const std::size_t kSizeCount;
// The pixels of every size in turn, row by row, each a 0xAARRGGBB word of premultiplied alpha,
// red, green and blue. Kept as they are shown: unpacking them cost start-up more than the 96 KiB
// they take in the program.
extern const std::uint32_t kPixels[];
extern const std::size_t kPixelCount;

}  // namespace pekano::program_icon
