// Writes the program's icon as PNG files at the sizes the desktop's icon theme looks for:
//   plectrum_write_icons FOLDER   ->   FOLDER/16x16/apps/plectrum.png ... 256x256
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "desktop/art/art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plectrum_write_icons FOLDER\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    plectrum::desktop::Image icon = plectrum::desktop::makeAppIcon(size);
    std::filesystem::path file = folder / "plectrum.png";
    if (error || !stbi_write_png(file.c_str(), icon.width, icon.height, 4, icon.rgba.data(),
                                 icon.width * 4)) {
      std::fprintf(stderr, "plectrum_write_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
