#include "app/program_icon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include "app/program_icon_pixels.h"

namespace pekano {

QIcon programIcon() {
  const QByteArray pixels = qUncompress(
      program_icon::kCompressedPixels, static_cast<qsizetype>(program_icon::kCompressedPixelsSize));
  QIcon icon;
  qsizetype offset = 0;
  for (std::size_t i = 0; i < program_icon::kSizeCount; ++i) {
    const int size = program_icon::kSizes[i];
    const qsizetype bytes = qsizetype{size} * size * 4;
    if (offset + bytes > pixels.size()) break;
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData() + offset), size, size,
                       QImage::Format_RGBA8888_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
    offset += bytes;
  }
  return icon;
}

}  // namespace pekano
