// Paints the house-ad pages' pictures and writes them as JPEGs into a folder (assets/web):
//   match3-web-pictures FOLDER

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "art/WebPageArt.h"
#include "webview/PagePicture.h"

int main(int argc, char** argv) {
  // The count includes the program's own name, so 2 means exactly one folder.
  if (argc != 2) {
    std::cerr << "usage: match3-web-pictures FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const auto& picture : m3::art::PaintWebPagePictures()) {
    const std::filesystem::path file = folder / fmt::format("{}.jpg", picture.name);
    const std::string bytes = m3::EncodeJpeg(picture.image, 90);
    std::ofstream out(file, std::ios::binary);
    // A file that did not open fails here too, such as when the folder does not exist, since
    // opening creates no directories. Pictures written before the failure stay.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      std::cerr << "match3-web-pictures: cannot write " << file.string() << '\n';
      return 1;
    }
    std::cout << file.string() << '\n';
  }
  return 0;
}
