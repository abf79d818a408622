// The program's icon, rendered from its SVG when the program is built (tools/render_icon).
#pragma once

#include <cstddef>

namespace pekano::program_icon {

// The sizes, smallest first, each a square of that many pixels a side.
extern const int kSizes[];
extern const std::size_t kSizeCount;
// The pixels of every size in turn, row by row, each four bytes of premultiplied red, green, blue
// and alpha; compressed as qCompress does.
extern const unsigned char kCompressedPixels[];
extern const std::size_t kCompressedPixelsSize;

}  // namespace pekano::program_icon
