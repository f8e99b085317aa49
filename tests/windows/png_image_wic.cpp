// PNG files read back on Windows, through the system's decoder: Debian has no
// libpng for mingw. The same answers as support/png_image.cpp gives with libpng.

#include <wincodec.h>

#include <filesystem>

#include "screen/com_object.hpp"
#include "screen/rgb8.hpp"
#include "support/png_image.hpp"

namespace kx::test {

namespace {

using win::ComObject;

// Members are destroyed in reverse order, so the frame, decoder and factory let go of their
// interfaces before the COM session ends; keep com first.
struct Decoded {
  win::ComSession com;
  ComObject<IWICImagingFactory> factory;
  ComObject<IWICBitmapDecoder> decoder;
  ComObject<IWICBitmapFrameDecode> frame;
  UINT width = 0, height = 0;
  WICPixelFormatGUID format{};
};

// Each call needs what the one before it put in d, and the chain stops at the first failure. Size
// and format therefore count only when this gives true.
bool decode(const std::string& path, Decoded& d) {
  const std::wstring name = std::filesystem::path(path).wstring();
  return d.com.ready() &&
         SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, d.factory.out_void())) &&
         SUCCEEDED(d.factory->CreateDecoderFromFilename(name.c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand,
                                                        d.decoder.out())) &&
         SUCCEEDED(d.decoder->GetFrame(0, d.frame.out())) &&
         SUCCEEDED(d.frame->GetSize(&d.width, &d.height)) &&
         SUCCEEDED(d.frame->GetPixelFormat(&d.format));
}

}  // namespace

std::optional<ScreenImage> read_indexed_png(const std::string& path) {
  Decoded d;
  // Only eight bits a pixel passes: a palette PNG that decodes to 4 bits a pixel gives nullopt
  // too.
  if (!decode(path, d) || d.format != GUID_WICPixelFormat8bppIndexed) return std::nullopt;
  ComObject<IWICPalette> palette;
  UINT n = 0;
  WICColor colours[256];
  if (FAILED(d.factory->CreatePalette(palette.out())) ||
      FAILED(d.frame->CopyPalette(palette.get())) || FAILED(palette->GetColors(256, colours, &n))) {
    return std::nullopt;
  }
  ScreenImage image;
  image.width = static_cast<int>(d.width);
  image.height = static_cast<int>(d.height);
  for (UINT i = 0; i < n; ++i) {
    // A WICColor is 0xAARRGGBB and the cast keeps the low byte of each shift, dropping alpha:
    // 0xFFFF8000 gives 255, 128 and 0 to dac_from_8bit.
    image.palette[i] = {dac_from_8bit(static_cast<std::uint8_t>(colours[i] >> 16)),
                        dac_from_8bit(static_cast<std::uint8_t>(colours[i] >> 8)),
                        dac_from_8bit(static_cast<std::uint8_t>(colours[i]))};
  }
  image.colours = static_cast<int>(n);
  image.pixels.resize(static_cast<std::size_t>(d.width) * d.height);
  // One byte a pixel makes the stride the width, so rows follow each other without padding:
  // 320x200 fills 64000 bytes.
  if (FAILED(d.frame->CopyPixels(nullptr, d.width, static_cast<UINT>(image.pixels.size()),
                                 image.pixels.data()))) {
    return std::nullopt;
  }
  return image;
}

// On failure the result is empty and width and height keep the caller's values, as they are set
// only after the pixels are read.
std::vector<std::uint8_t> read_rgba_png(const std::string& path, int& width, int& height) {
  Decoded d;
  ComObject<IWICFormatConverter> converter;
  if (!decode(path, d) || FAILED(d.factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(d.frame.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  // The cast comes first so that the whole product is computed in size_t.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(d.width) * d.height * 4);
  if (FAILED(converter->CopyPixels(nullptr, d.width * 4, static_cast<UINT>(pixels.size()),
                                   pixels.data()))) {
    return {};
  }
  // BGRA becomes RGBA by exchanging the first and third byte of each pixel: 10 20 30 255 turns
  // into 30 20 10 255.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  width = static_cast<int>(d.width);
  height = static_cast<int>(d.height);
  return pixels;
}

}  // namespace kx::test
