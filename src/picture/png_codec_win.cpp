#include "picture/png_codec_win.h"

#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/com_apartment_win.h"
#include "framework/com_ptr_win.h"
#include "framework/handles_win.h"
#include "picture/png_chunks.h"

namespace stw {
namespace {

// More than any PNG of a picture under the cap takes, even uncompressed at
// 16 bits a channel; within the DWORD the decoder's stream is given.
constexpr std::size_t kMaxPngBytes = std::size_t{1} << 30;

// Rows handed to the encoder at a time: the BGR(A) copy stays small.
constexpr int kRowsPerBand = 64;

ComPtr<IWICImagingFactory> CreateFactory() {
  // Stays null when creation fails; both callers test it before its first use.
  ComPtr<IWICImagingFactory> factory;
  CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                   factory.put_void());
  return factory;
}

bool IsOpaque(const Rgba& picture) {
  // Starts at 3, the alpha byte of the first pixel, and stops at the first pixel that is not fully
  // opaque.
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
    if (picture.pixels[i] != 255) return false;
  }
  return true;
}

// Rows [first, first + count) of `picture` as BGR or BGRA, packed.
void ToBgr(const Rgba& picture, int first, int count, bool with_alpha, std::vector<BYTE>& out) {
  const std::size_t channels = with_alpha ? 4 : 3;
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(count);
  // The caller passes the same vector for each band, so its memory is reused. A shorter last band
  // shrinks its size, which the caller hands on as the byte count.
  out.resize(pixels * channels);
  const std::uint8_t* src = picture.pixels.data() + static_cast<std::size_t>(first) * picture.width * 4;
  BYTE* dest = out.data();
  for (std::size_t i = 0; i < pixels; ++i, src += 4, dest += channels) {
    dest[0] = src[2];
    dest[1] = src[1];
    dest[2] = src[0];
    if (with_alpha) dest[3] = src[3];
  }
}

// The encoded bytes of a stream made by CreateStreamOnHGlobal.
std::optional<std::string> StreamBytes(IStream* stream) {
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream, &memory))) {
    return std::nullopt;
  }
  GlobalLockGuard lock(memory);
  // The memory block may be larger than what was written to it, so the stream's own size decides
  // how much is copied.
  if (!lock.get() || lock.size() < stat.cbSize.QuadPart) return std::nullopt;
  // A copy, because the stream owns the block and frees it on its last release.
  return std::string(static_cast<const char*>(lock.get()), static_cast<std::size_t>(stat.cbSize.QuadPart));
}

// The encoder's options with every row filtered against the row above: a
// screenshot encodes in about 60 % of the time the encoder's own choice of
// filters takes, at about the same size, and every copy is encoded as it is
// captured. An encoder that does not know the option keeps its default.
IPropertyBag2* FastFilter(IPropertyBag2* options) {
  if (!options) return nullptr;
  PROPBAG2 option{};
  option.pstrName = const_cast<LPOLESTR>(L"FilterOption");
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_UI1;
  value.bVal = WICPngFilterUp;
  options->Write(1, &option, &value);
  return options;
}

}  // namespace

std::optional<std::string> EncodePng(const Rgba& picture) {
  if (!IsAllowedPictureSize(picture.width, picture.height) ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
    return std::nullopt;
  }
  ComApartment apartment;
  ComPtr<IWICImagingFactory> factory = CreateFactory();
  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  if (!factory || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), options.put())) || FAILED(frame->Initialize(FastFilter(options.get()))) ||
      FAILED(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height)))) {
    return std::nullopt;
  }
  // An opaque picture goes without alpha: a quarter fewer bytes to compress.
  const bool with_alpha = !IsOpaque(picture);
  const WICPixelFormatGUID wanted = with_alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
  WICPixelFormatGUID format = wanted;
  if (FAILED(frame->SetPixelFormat(&format)) || format != wanted) return std::nullopt;

  const UINT stride = static_cast<UINT>(picture.width) * (with_alpha ? 4 : 3);
  std::vector<BYTE> band;
  for (int first = 0; first < picture.height; first += kRowsPerBand) {
    const int count = std::min(kRowsPerBand, picture.height - first);
    ToBgr(picture, first, count, with_alpha, band);
    if (FAILED(frame->WritePixels(static_cast<UINT>(count), stride, static_cast<UINT>(band.size()), band.data()))) {
      return std::nullopt;
    }
  }
  if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return std::nullopt;
  return StreamBytes(stream.get());
}

std::optional<Rgba> DecodePng(std::string_view png) {
  // The decoder may allocate the whole picture as it opens it: the size in
  // the header is checked first.
  const std::optional<PictureSize> size = PngSize(png);
  if (!size || !IsAllowedPictureSize(size->width, size->height) || png.size() > kMaxPngBytes) return std::nullopt;
  ComApartment apartment;
  ComPtr<IWICImagingFactory> factory = CreateFactory();
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  // The stream only reads the bytes, though the call takes them writable.
  BYTE* bytes = reinterpret_cast<BYTE*>(const_cast<char*>(png.data()));
  if (!factory || FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(bytes, static_cast<DWORD>(png.size()))) ||
      FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.put())) ||
      FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) ||
      width != static_cast<UINT>(size->width) || height != static_cast<UINT>(size->height) ||
      FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  Rgba picture;
  picture.width = size->width;
  picture.height = size->height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  if (FAILED(
          converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.pixels.size()), picture.pixels.data()))) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) std::swap(picture.pixels[i], picture.pixels[i + 2]);
  return picture;
}

}  // namespace stw
