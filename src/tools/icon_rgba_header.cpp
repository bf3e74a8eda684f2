// Build tool: writes a PNG image as a C++ header holding its raw RGBA pixels (8 bits per channel,
// rows top to bottom), so the host carries its default window icon without decoding at start-up.
#include <QImage>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <image.png> <header.h>\n", argv[0]);
    return 2;
  }
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Generated from " << argv[1] << " by icon_rgba_header; do not edit.\n"
      << "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
      << "inline constexpr int kDefaultWindowIconWidth = " << image.width() << ";\n"
      << "inline constexpr int kDefaultWindowIconHeight = " << image.height() << ";\n"
      << "inline constexpr std::array<std::uint8_t, " << image.width() * image.height() * 4
      << "> kDefaultWindowIconRgba{";
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    out << '\n';
    for (int x = 0; x < image.width() * 4; ++x) out << int(row[x]) << ',';
  }
  out << "\n};\n";
  return out.good() ? 0 : 1;
}
