// The library's C interface over one process-wide state.
#include "t1lib.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CharString.h"
#include "Rasterizer.h"
#include "Type1Font.h"

namespace {

const double kPointsPerInch = 72;
const double kMinResolution = 1, kMaxResolution = 10000;  // dots per inch
// 16L << 20 is 16777216 bytes. ReadFile compares the size with it before allocating, so a huge
// file costs no memory.
const long kMaxFontFile = 16L << 20;                      // bytes

struct FontSlot {
  std::string path;
  std::unique_ptr<t1::Type1Font> font;  // null until loaded
  std::vector<std::string> encoding;    // 256 glyph names; empty: the font's own
};

struct Library {
  bool ready = false;
  double xDpi = kPointsPerInch, yDpi = kPointsPerInch;
  std::vector<FontSlot> fonts;  // index: font id
  // Maps the exact path string to its index in fonts. T1_AddFont fills both together, and nothing
  // removes a single entry, so an id stays good until T1_CloseLib.
  std::map<std::string, int> ids;
  GLYPH glyph = {};
  // Owns the memory that glyph.bits points into, so replacing it ends the life of the rows handed
  // out before.
  std::vector<unsigned char> bits;  // the glyph's rows
};

Library& State() {
  static Library library;
  return library;
}

// The slot of an id the library gave, or nullptr.
FontSlot* Slot(int id) {
  Library& lib = State();
  if (!lib.ready || id < 0 || static_cast<size_t>(id) >= lib.fonts.size()) return nullptr;
  return &lib.fonts[static_cast<size_t>(id)];
}

// The slot of a loaded font, or nullptr.
FontSlot* LoadedSlot(int id) {
  FontSlot* slot = Slot(id);
  return slot && slot->font ? slot : nullptr;
}

// The program of the glyph that code names in the slot's encoding, or
// nullptr.
const t1::Bytes* GlyphOfCode(const FontSlot& slot, char code) {
  // A plain char may be signed: byte 0xE9 can arrive as -23, and the cast makes it index 233.
  // T1_ReencodeFont leaves encoding either empty or 256 names long, so any byte is a valid index.
  uint8_t index = static_cast<uint8_t>(code);
  if (slot.encoding.empty()) return slot.font->GlyphOfCode(index);
  return slot.font->GlyphOfName(slot.encoding[index]);
}

bool ReadFile(const std::string& path, t1::Bytes* data) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = fseek(f, 0, SEEK_END) == 0;
  long size = ok ? ftell(f) : -1;
  // A size above 0 rules out both an empty file and the -1 of a failed ftell or seek.
  ok = size > 0 && size <= kMaxFontFile && fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    data->resize(static_cast<size_t>(size));
    ok = fread(data->data(), 1, data->size(), f) == data->size();
  }
  fclose(f);
  return ok;
}

// Glyph space of the font to device pixels (y up) for this size and
// transform at the library's resolution.
t1::Affine DeviceMap(const t1::Type1Font& font, double size, const T1_TMATRIX* transform) {
  const double* fm = font.matrix;
  // As in T1_GetCharWidth, x takes entries 0 and 2 of the font matrix, so entries 1 and 2 change
  // places on the way into Affine.
  t1::Affine fontMatrix{fm[0], fm[2], fm[1], fm[3], fm[4], fm[5]};
  t1::Affine user;
  if (transform) user = {transform->cxx, transform->cyx, transform->cxy, transform->cyy, 0, 0};
  Library& lib = State();
  // Points become pixels per axis: size 10 at 144 dpi gives 10 * 144 / 72 = 20 pixels an em.
  t1::Affine device{size * lib.xDpi / kPointsPerInch, 0, 0, size * lib.yDpi / kPointsPerInch, 0, 0};
  // The font matrix acts first and the resolution last, so with unequal resolutions a rotation
  // turns the glyph in points before each axis is stretched.
  return device.After(user.After(fontMatrix));
}

// A rounded value that fits an int, or fallback.
int RoundToInt(double v, int fallback) {
  // The comparison is false for NaN too, which therefore gives fallback, and it comes before
  // lround so that the result always fits.
  return std::fabs(v) < 1e9 ? static_cast<int>(std::lround(v)) : fallback;
}

// Runs body, giving failure when it runs out of memory: no exception
// leaves the library.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) {
  try {
    return body();
  } catch (const std::exception&) {
    return failure;
  }
}

}  // namespace

extern "C" {

void* T1_InitLib(int) {
  Library& lib = State();
  if (!lib.ready) {
    lib = Library();
    lib.ready = true;
  }
  return &lib;
}

int T1_CloseLib(void) {
  Library& lib = State();
  if (!lib.ready) return -1;
  lib = Library();
  return 0;
}

int T1_SetDeviceResolutions(double x_dpi, double y_dpi) {
  Library& lib = State();
  // Written as a negated range test so that NaN, which fails every comparison, is refused.
  if (!lib.ready || !(x_dpi >= kMinResolution && x_dpi <= kMaxResolution) ||
      !(y_dpi >= kMinResolution && y_dpi <= kMaxResolution)) {
    return -1;
  }
  lib.xDpi = x_dpi;
  lib.yDpi = y_dpi;
  return 0;
}

int T1_FindFont(const char* path) {
  return Guarded(-1, [&] {
    Library& lib = State();
    if (!lib.ready || !path) return -1;
    auto it = lib.ids.find(path);
    return it == lib.ids.end() ? -1 : it->second;
  });
}

int T1_AddFont(const char* path) {
  return Guarded(-1, [&] {
    // A known path returns its id without touching the file again. The -1 here can also mean a
    // null path or a closed library, which the next check sorts out.
    int known = T1_FindFont(path);
    if (known >= 0) return known;
    Library& lib = State();
    if (!lib.ready || !path) return -1;
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    fclose(f);
    int id = static_cast<int>(lib.fonts.size());
    // The slot goes in before the id: if memory runs out between the two, a slot without a path
    // entry is left, not an id without a slot.
    lib.fonts.push_back(FontSlot{path, nullptr});
    lib.ids[path] = id;
    return id;
  });
}

int T1_LoadFont(int id) {
  return Guarded(-1, [&] {
    FontSlot* slot = Slot(id);
    if (!slot) return -1;
    if (slot->font) return 0;
    t1::Bytes data;
    std::unique_ptr<t1::Type1Font> font(new t1::Type1Font);
    if (!ReadFile(slot->path, &data) || !t1::ParseType1Font(data.data(), data.size(), font.get())) {
      return -1;
    }
    // The slot takes the font only after a full parse, so a failed load leaves it unloaded and
    // T1_LoadFont can be tried again.
    slot->font = std::move(font);
    return 0;
  });
}

int T1_ReencodeFont(int id, char** encoding) {
  return Guarded(-1, [&] {
    FontSlot* slot = LoadedSlot(id);
    if (!slot) return -1;
    std::vector<std::string> names;
    if (encoding) {
      names.resize(256);
      for (size_t code = 0; code < names.size(); ++code) {
        if (encoding[code]) names[code] = encoding[code];
      }
    }
    // Swapped in only when the copy is complete, so running out of memory keeps the old encoding.
    // With a NULL argument names is empty, which GlyphOfCode reads as the font's own encoding.
    slot->encoding.swap(names);
    return 0;
  });
}

int T1_GetCharWidth(int id, char code) {
  return Guarded(0, [&] {
    const FontSlot* slot = LoadedSlot(id);
    if (!slot) return 0;
    const t1::Type1Font* font = slot->font.get();
    const t1::Bytes* program = GlyphOfCode(*slot, code);
    t1::GlyphProgram glyph;
    // Width-only mode stops once the width is known, so damage later in the glyph program does not
    // matter here.
    if (!program || !t1::RunCharString(*font, *program, true, &glyph)) return 0;
    // The advance in text space, where the em is 1.
    double width = font->matrix[0] * glyph.width.x + font->matrix[2] * glyph.width.y;
    return RoundToInt(width * 1000, 0);
  });
}

GLYPH* T1_SetChar(int id, char code, double size, const T1_TMATRIX* transform) {
  return Guarded(static_cast<GLYPH*>(nullptr), [&]() -> GLYPH* {
    const FontSlot* slot = LoadedSlot(id);
    if (!slot || !(size > 0)) return nullptr;
    const t1::Type1Font* font = slot->font.get();
    const t1::Bytes* program = GlyphOfCode(*slot, code);
    t1::GlyphProgram glyph;
    if (!program || !t1::RunCharString(*font, *program, false, &glyph)) return nullptr;
    t1::Affine map = DeviceMap(*font, size, transform);
    t1::Bitmap bitmap;
    t1::RenderResult result = t1::RenderOutline(glyph.outline, map, &bitmap);
    // Returns before the shared glyph is touched, so a failed call leaves the previous glyph
    // intact.
    if (result == t1::RenderResult::kTooLarge) return nullptr;

    Library& lib = State();
    GLYPH& out = lib.glyph;
    out = GLYPH();
    t1::Point advance = map.Apply(glyph.width);
    // The advance is a distance, not a position, so the translation that Apply added is taken off
    // again.
    out.metrics.advanceX = RoundToInt(advance.x - map.tx, 0);
    out.metrics.advanceY = RoundToInt(advance.y - map.ty, 0);
    if (result == t1::RenderResult::kInked) {
      lib.bits.swap(bitmap.rows);
      out.bits = lib.bits.data();
      // With bottom -3 and height 12, ascent is 9 and descent -3, which gives back the 12 rows.
      out.metrics.ascent = bitmap.bottom + bitmap.height;
      out.metrics.descent = bitmap.bottom;
      out.metrics.leftSideBearing = bitmap.left;
      out.metrics.rightSideBearing = bitmap.left + bitmap.width;
    }
    return &out;
  });
}

}  // extern "C"
