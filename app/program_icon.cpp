/*
 * Cuts one flat pixel array into square images and gathers them in a single icon.
 */
#include "app/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/program_icon_pixels.h"

namespace pekano {

QIcon programIcon() {
  QIcon icon;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < program_icon::kSizeCount; ++i) {
    const int size = program_icon::kSizes[i];
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // A size whose pixels would run past the array ends the loop; the icon keeps those already
    // added.
    if (offset + count > program_icon::kPixelCount) break;
    // The image reads the built-in pixels in place; the pixmap copies them.
    const QImage image(reinterpret_cast<const uchar*>(program_icon::kPixels + offset), size, size,
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
    // Counted in pixels, not bytes: a 16-pixel square moves it on by 256.
    offset += count;
  }
  return icon;
}

}  // namespace pekano
