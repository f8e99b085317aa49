/*
 * Encodes through the Windows Imaging Component. The two public functions put colours or pixels
 * into the byte order it wants and call encode, which builds the whole PNG in a memory stream and
 * only then copies it to the file, so a failure in the encoder leaves the file untouched. The
 * frame must get its size, format and palette before its pixels, and be committed before the
 * encoder is.
 */
#include <wincodec.h>

#include <vector>

#include "screen/com_object.hpp"
#include "screen/png_encoder.hpp"

namespace kx::png {

namespace {

using win::ComObject;

// The frame's pixels (in the format asked for, which the encoder must take as
// it is) as a PNG in memory, then on the file.
bool encode(std::FILE* file, int width, int height, WICPixelFormatGUID format,
            const std::vector<WICColor>& palette, const BYTE* pixels, UINT stride) {
  // Declared before the COM objects, so that it is destroyed after them.
  win::ComSession com;
  if (!com.ready()) return false;
  ComObject<IWICImagingFactory> factory;
  ComObject<IStream> stream;
  ComObject<IWICBitmapEncoder> encoder;
  ComObject<IWICBitmapFrameEncode> frame;
  ComObject<IPropertyBag2> options;
  // Each step uses what an earlier one made, so the chain stops at the first failure. TRUE lets
  // the stream free its memory block on its last release.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, factory.out_void())) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), options.out())) ||
      FAILED(frame->Initialize(options.get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
    return false;
  }
  // SetPixelFormat may succeed yet write back another format; the samples would then be misread,
  // so that counts as failure.
  WICPixelFormatGUID taken = format;
  if (FAILED(frame->SetPixelFormat(&taken)) || taken != format) return false;
  if (!palette.empty()) {
    ComObject<IWICPalette> colours;
    if (FAILED(factory->CreatePalette(colours.out())) ||
        FAILED(colours->InitializeCustom(const_cast<WICColor*>(palette.data()),
                                         static_cast<UINT>(palette.size()))) ||
        FAILED(frame->SetPalette(colours.get()))) {
      return false;
    }
  }
  const UINT size = stride * static_cast<UINT>(height);
  if (FAILED(
          frame->WritePixels(static_cast<UINT>(height), stride, size, const_cast<BYTE*>(pixels))) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return false;
  }
  // The stream's own end, not the size of its memory block, is where the PNG ends.
  ULARGE_INTEGER end{};
  HGLOBAL memory = nullptr;
  // A move of zero from the current position only reports it.
  if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end)) ||
      FAILED(GetHGlobalFromStream(stream.get(), &memory))) {
    return false;
  }
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) return false;
  const auto length = static_cast<std::size_t>(end.QuadPart);
  const bool written = std::fwrite(bytes, 1, length, file) == length;
  // The handle still belongs to the stream, so it is unlocked but not freed.
  GlobalUnlock(memory);
  return written && std::fflush(file) == 0;
}

}  // namespace

bool encode_indexed(std::FILE* file, int width, int height, std::span<const Rgb8> palette,
                    std::span<const std::uint8_t> pixels) {
  std::vector<WICColor> colours;
  for (const Rgb8& c : palette) {
    // Packed as alpha, red, green, blue from the top byte, opaque: 255, 128, 0 gives 0xFFFF8000.
    colours.push_back(0xFF000000u | (WICColor{c.red} << 16) | (WICColor{c.green} << 8) | c.blue);
  }
  return encode(file, width, height, GUID_WICPixelFormat8bppIndexed, colours, pixels.data(),
                static_cast<UINT>(width));
}

bool encode_rgba(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba) {
  // The encoder takes blue, green, red, alpha.
  std::vector<BYTE> bgra(rgba.begin(), rgba.end());
  // Bytes 10, 20, 30, 40 become 30, 20, 10, 40; green and alpha keep their places.
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  return encode(file, width, height, GUID_WICPixelFormat32bppBGRA, {}, bgra.data(),
                static_cast<UINT>(width) * 4);
}

}  // namespace kx::png
