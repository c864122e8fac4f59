/*
 * Decodes a JPEG held in memory to packed R, G, B rows through Windows Imaging Component. The
 * chain runs from factory to memory stream, decoder and first frame; grey frames are copied and
 * widened in place, others pass through a converter to 24-bit BGR and have their bytes swapped.
 * Each failed step returns false, and the ComPtr locals release whatever was obtained so far.
 */
#include "WicDecoder.h"

#include <wincodec.h>

namespace {

// Releases a COM interface when it leaves scope.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  // Gives COM calls the address to store an interface in. Use it only while the pointer is null,
  // as an interface already held would not be released.
  T** operator&() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace

bool DecodeWithWic(const BYTE* data, UINT size, UINT width, UINT height, BYTE* rgb) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
    return false;
  ComPtr<IWICStream> stream;
  // The stream reads the caller's memory without copying it, so `data` must stay valid until the
  // function returns.
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size)))
    return false;
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoder(GUID_ContainerFormatJpeg, NULL, &decoder)) ||
      FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
    return false;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  // The caller sized `rgb` from these dimensions, so a frame of another size is refused before
  // pixels are copied.
  if (FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) || w != width ||
      h != height)
    return false;
  const UINT stride = width * 3;
  const size_t pixels = static_cast<size_t>(width) * height;
  WICPixelFormatGUID format;
  if (FAILED(frame->GetPixelFormat(&format))) return false;
  if (IsEqualGUID(format, GUID_WICPixelFormat8bppGray)) {
    // Grey comes as it is (not every converter takes it); spread each
    // sample to R, G, B from the end backwards, in place.
    if (FAILED(frame->CopyPixels(NULL, width, static_cast<UINT>(pixels), rgb))) return false;
    // Going backwards, the three bytes written at 3 * i never cover a sample still to be read: i =
    // 1 writes bytes 3 to 5 while sample 0 waits at byte 0.
    for (size_t i = pixels; i-- > 0;) {
      const BYTE grey = rgb[i];
      rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = grey;
    }
    return true;
  }
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                   WICBitmapDitherTypeNone, NULL, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->CopyPixels(NULL, stride, stride * height, rgb)))
    return false;
  // The converter gives B, G, R; callers want R, G, B.
  for (BYTE* p = rgb; p < rgb + pixels * 3; p += 3) {
    BYTE blue = p[0];
    p[0] = p[2];
    p[2] = blue;
  }
  return true;
}
