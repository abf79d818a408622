// Renders the program's icon from its SVG at the sizes a desktop asks a window for, into a C++
// source the program is built with: the window then carries its icon without reading an image
// file or loading an image plugin at start.
//
// usage: render-icon <icon.svg> <output.cpp> <size>...
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// The pixels as 0xAARRGGBB words, premultiplied: the format a raster pixmap keeps, so that the
// program makes its pixmaps by copying, whatever the byte order of the machine.
QList<QRgb> pixelsAt(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  QList<QRgb> words;
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < size; ++x) words.append(row[x]);
  }
  return words;
}

QByteArray cArray(const QList<QRgb>& words) {
  QByteArray text;
  for (qsizetype i = 0; i < words.size(); ++i) {
    text += (i % 8 == 0 ? "\n    " : " ");
    text += "0x" + QByteArray::number(words[i], 16) + "u,";
  }
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render-icon <icon.svg> <output.cpp> <size>...\n");
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
    return 1;
  }
  QList<QRgb> pixels;
  QStringList sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = QByteArray(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "render-icon: %s is not a size\n", argv[i]);
      return 2;
    }
    pixels += pixelsAt(renderer, size);
    sizes.append(QString::number(size));
  }

  QByteArray source;
  source += "// Made by tools/render_icon from " +
            QFileInfo(QString::fromLocal8Bit(argv[1])).fileName().toUtf8() +
            "; not to be edited.\n";
  source += "#include \"app/program_icon_pixels.h\"\n\nnamespace pekano::program_icon {\n\n";
  source += "const int kSizes[] = {" + sizes.join(QStringLiteral(", ")).toLatin1() + "};\n";
  source += "const std::size_t kSizeCount = " + QByteArray::number(sizes.size()) + ";\n";
  source += "const std::uint32_t kPixels[] = {" + cArray(pixels) + "\n};\n";
  source += "const std::size_t kPixelCount = sizeof kPixels / sizeof kPixels[0];\n\n";
  source += "}  // namespace pekano::program_icon\n";

  QFile output(QString::fromLocal8Bit(argv[2]));
  if (!output.open(QIODevice::WriteOnly) || output.write(source) != source.size()) {
    std::fprintf(stderr, "render-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
