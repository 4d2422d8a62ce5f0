#include "hosttools/png_file.h"

#ifdef __EMSCRIPTEN__
// The web page's build has no libspng: its files are RGB PNGs of the same pixels, written and
// read through stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#else
#include <spng.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/whole_file.h"

namespace sw {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

#ifndef __EMSCRIPTEN__
// zlib's level 3: of the levels measured on the zoom pages (1 to 9) the smallest files that are
// still written in about half a millisecond at 640 x 400; from level 4 on zlib's slower
// matching doubles the time and more for a few per cent less.
constexpr int kPngCompressionLevel = 3;

struct SpngContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextDeleter>;

// The rows of the image packed `bits` to a byte, leftmost pixel in the most significant bits,
// each row rounded up to whole bytes, as PNG stores them.
std::vector<std::uint8_t> PackRows(const PaletteImage& image, int bits) {
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t stride = (width * static_cast<std::size_t>(bits) + 7) / 8;
  std::vector<std::uint8_t> packed(stride * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* out = packed.data() + static_cast<std::size_t>(y) * stride;
    std::size_t x = 0;
    if (bits == 2) {
      for (; x + 4 <= width; x += 4) {
        *out++ =
            static_cast<std::uint8_t>(in[x] << 6 | in[x + 1] << 4 | in[x + 2] << 2 | in[x + 3]);
      }
    } else if (bits == 4) {
      for (; x + 2 <= width; x += 2) *out++ = static_cast<std::uint8_t>(in[x] << 4 | in[x + 1]);
    }
    // The pixels of a last, partly filled byte (and every pixel at 8 bits).
    if (x < width) {
      std::uint8_t byte = 0;
      int shift = 8 - bits;
      for (; x < width; ++x) {
        byte = static_cast<std::uint8_t>(byte | in[x] << shift);
        shift -= bits;
        if (shift < 0 || x + 1 == width) {
          *out++ = byte;
          byte = 0;
          shift = 8 - bits;
        }
      }
    }
  }
  return packed;
}
#endif

}  // namespace

bool WritePng(const std::string& path, const PaletteImage& image, std::string* reason) {
  const auto fail = [reason](const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  if (image.width <= 0 || image.height <= 0 || image.palette.empty() ||
      image.palette.size() > 256 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return fail("not an image");
  }
  // A plain loop over the bytes: the same in an optimised build, and many times faster than the
  // library's iterators in an unoptimised, instrumented one (the fuzz targets write atlases).
  std::uint8_t highest = 0;
  const std::uint8_t* pixel = image.pixels.data();
  for (std::size_t i = 0, count = image.pixels.size(); i < count; ++i) {
    highest = pixel[i] > highest ? pixel[i] : highest;
  }
  if (highest >= image.palette.size()) return fail("a pixel outside the palette");
  std::string png;
#ifdef __EMSCRIPTEN__
  const RgbImage rgb = ToRgb(image);
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, rgb.width, rgb.height, 3, rgb.pixels.data(),
                             rgb.width * 3) == 0) {
    return fail("cannot encode the image");
  }
#else
  const int bits = image.palette.size() <= 4 ? 2 : image.palette.size() <= 16 ? 4 : 8;
  std::vector<std::uint8_t> packed = PackRows(image, bits);

  const SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) return fail("cannot encode the image");
  spng_ctx* ctx = context.get();
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(image.width);
  header.height = static_cast<std::uint32_t>(image.height);
  header.bit_depth = static_cast<std::uint8_t>(bits);
  header.color_type = SPNG_COLOR_TYPE_INDEXED;
  spng_plte palette{};
  palette.n_entries = static_cast<std::uint32_t>(image.palette.size());
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    palette.entries[i].red = image.palette[i].r;
    palette.entries[i].green = image.palette[i].g;
    palette.entries[i].blue = image.palette[i].b;
  }
  // Palette images compress best unfiltered.
  if (spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1) != 0 ||
      spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, kPngCompressionLevel) != 0 ||
      spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE) != 0 ||
      spng_set_ihdr(ctx, &header) != 0 || spng_set_plte(ctx, &palette) != 0 ||
      spng_encode_image(ctx, packed.data(), packed.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) !=
          0) {
    return fail("cannot encode the image");
  }
  std::size_t size = 0;
  int error = 0;
  const std::unique_ptr<void, decltype(&std::free)> encoded(spng_get_png_buffer(ctx, &size, &error),
                                                            &std::free);
  if (!encoded || error != 0) return fail("cannot encode the image");
  png.assign(static_cast<const char*>(encoded.get()), size);
#endif
  std::string why;
  if (WriteWholeFile(path, png, why)) return true;
  if (reason != nullptr) *reason = why;
  return false;
}

std::optional<RgbImage> ReadPng(const std::string& path) {
  static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
#ifdef __EMSCRIPTEN__
  RgbImage image;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data == nullptr) return std::nullopt;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  std::copy_n(data, image.pixels.size() * 3, reinterpret_cast<std::uint8_t*>(image.pixels.data()));
  stbi_image_free(data);
  return image;
#else
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  const SpngContext context(spng_ctx_new(0));
  if (!context) return std::nullopt;
  spng_ctx* ctx = context.get();
  spng_ihdr header{};
  std::size_t size = 0;
  if (spng_set_png_buffer(ctx, bytes.data(), bytes.size()) != 0 ||
      spng_get_ihdr(ctx, &header) != 0 || spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size) != 0 ||
      size != static_cast<std::size_t>(header.width) * header.height * 3) {
    return std::nullopt;
  }
  RgbImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.resize(static_cast<std::size_t>(header.width) * header.height);
  if (spng_decode_image(ctx, image.pixels.data(), size, SPNG_FMT_RGB8, 0) != 0) {
    return std::nullopt;
  }
  return image;
#endif
}

}  // namespace sw
