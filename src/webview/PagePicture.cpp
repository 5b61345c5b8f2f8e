/*
 * Turns the bytes of a page's picture into an RGBA Image and an Image back into JPEG bytes.
 * DecodePicture looks only at the leading bytes: a PNG goes to the shared reader, a JPEG to
 * DecodeJpegInto, which lets libjpeg write its rows straight into the image. libjpeg reports a
 * fatal error through a callback that must not return, so decoding leaves by a long jump, and the
 * text of the failure travels back in JpegError for the caller to log.
 */
#include "webview/PagePicture.h"

#include <fmt/format.h>

// libjpeg's header needs the standard types before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Png.h"

namespace m3 {
namespace {

// Larger sides come from corrupt headers, not from a page's picture.
constexpr JDIMENSION kMaxSide = 8192;

// The manager has to stay the first member: libjpeg holds only a pointer to it, and OnJpegError
// casts that pointer back to the whole struct to reach the jump and the message.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

// Everything with a destructor is made before setjmp, so a jump out of libjpeg skips none.
bool DecodeJpegInto(std::string_view bytes, Image& image, JpegError& error) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  // Zero on the first pass; OnJpegError comes back here with 1. It is set before the decoder is
  // created because creating it can already raise an error.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Four bytes a pixel with alpha at 255, the layout of Image's rows. It goes between the header,
  // which sets a default colour space, and the start, which fixes the output.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  // Checked before the pixels are allocated, so a header can ask for at most 8192 x 8192 x 4
  // bytes, 256 MiB.
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
      info.output_height > kMaxSide) {
    std::snprintf(error.message, sizeof error.message, "%u x %u is too large", info.output_width,
                  info.output_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.At(0, static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::string EncodeJpeg(const Image& image, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);  // writing into memory an image we made cannot fail
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and replaces it as it grows, so the pointer and size are final
  // only after jpeg_finish_compress, and the buffer is ours to free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above and include a quality of their own, so
  // the wanted quality comes after them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(image.width) * 3);
  while (info.next_scanline < info.image_height) {
    const uint8_t* source = image.At(0, static_cast<int>(info.next_scanline));
    for (int x = 0; x < image.width; ++x) {
      // Alpha 0 gives white and 255 the colour itself; black at alpha 128 gives 255 * 127 / 255 =
      // 127.
      const int alpha = source[x * 4 + 3];
      for (int c = 0; c < 3; ++c)
        row[x * 3 + c] =
            static_cast<unsigned char>((source[x * 4 + c] * alpha + 255 * (255 - alpha)) / 255);
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

std::optional<Image> DecodePicture(std::string_view bytes, const std::string& name) {
  if (bytes.starts_with("\x89PNG")) return ReadPngBytes(bytes, name);
  if (bytes.starts_with("\xFF\xD8")) {
    Image image;
    JpegError error{};
    if (DecodeJpegInto(bytes, image, error)) return image;
    Log::Write(fmt::format("Cannot read JPEG {}: {}", name, error.message));
    return std::nullopt;
  }
  Log::Write(fmt::format("Cannot read picture {}: neither PNG nor JPEG", name));
  return std::nullopt;
}

}  // namespace m3
