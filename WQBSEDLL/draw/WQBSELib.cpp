/*
 * Draws the loaded page by walking its commands in order: path operators collect figures in path_,
 * painting operators fill or stroke it and then empty it, and others change the brushes, pen, font
 * or position used by later commands. GetPage has to succeed first, or there are no commands to
 * play. RenderPage sets graphics_ and dc_ around the walk, so the other drawing methods work only
 * from inside it. Positions and sizes arrive in points and are scaled to logical units on use.
 */
#include "WQBSELib.h"

#include <float.h>

#include "DibImage.h"

namespace hov {

namespace {

// 72 points are 72 * 20 = 1440 units, one inch, which the mapping in RenderPage turns into 96
// pixels.
const float kUnitsPerPoint = 20.0f;
const int kUnitsPerInch = 1440;
const int kPixelsPerInch = 96;

std::u16string Widen(const std::string& bytes) {
  // MultiByteToWideChar fails on a length of 0, so empty text is answered here.
  if (bytes.empty()) return std::u16string();
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &w[0], n);
  return std::u16string(w.begin(), w.end());
}

float Units(float points) { return points * kUnitsPerPoint; }

// Cut toward zero, held within int.
int CutToInt(float v) {
  // This is the largest float below 2^31. The next one up no longer fits an int, and casting it
  // would be undefined.
  if (v >= 2147483520.0f) return INT_MAX;
  return static_cast<int>(v);
}

// Needs three integers. Each is cut to its low 8 bits, so 256 becomes 0 and 300 becomes 44.
Gdiplus::Color Opaque(const std::vector<int32_t>& rgb) {
  return Gdiplus::Color(255, static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]),
                        static_cast<BYTE>(rgb[2]));
}

}  // namespace

WQBSELib::WQBSELib()
    : WQBSEFile(Widen),
      textBrush_(Gdiplus::Color(255, 0, 0, 0)),
      fillBrush_(Gdiplus::Color(255, 255, 255, 255)),
      pen_(Gdiplus::Color(255, 0, 0, 0), 1.0f),
      path_(Gdiplus::FillModeWinding) {}

void WQBSELib::RenderPage(HDC dc) {
  if (!dc || !gdiplus_.Started()) return;
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kUnitsPerInch, kUnitsPerInch, nullptr);
  SetViewportExtEx(dc, kPixelsPerInch, kPixelsPerInch, nullptr);
  // A path left unpainted by the last drawing is not carried into this one.
  path_.Reset();
  // The position starts over with each drawing, but colours, pen width and font carry on from the
  // last one.
  current_ = Gdiplus::PointF(0, 0);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics_ = &graphics;
  dc_ = dc;
  PlayCommands();
  // The Graphics object is local to this call, so the pointer to it must not outlive the drawing.
  graphics_ = nullptr;
  dc_ = nullptr;
}

void WQBSELib::PlayCommands() {
  for (const CommandRecord& cmd : Commands()) PlayCommand(cmd);
}

void WQBSELib::FillPath(Gdiplus::FillMode mode) {
  path_.SetFillMode(mode);
  graphics_->FillPath(&fillBrush_, &path_);
}

// Numbers and integers are indexed without a size test, so each command must arrive with as many
// as its operator reads. An operator that reads more here needs the parser and NumbersOf in the
// fuzz checks changed with it.
void WQBSELib::PlayCommand(const CommandRecord& cmd) {
  const std::vector<float>& v = cmd.numbers;
  switch (cmd.hash) {
    // Letter case picks the fill rule: B and F fill by alternate, b and f by winding.
    case op::kB:
      FillPath(Gdiplus::FillModeAlternate);
      graphics_->DrawPath(&pen_, &path_);
      path_.Reset();
      break;
    case op::kF:
      FillPath(Gdiplus::FillModeAlternate);
      path_.Reset();
      break;
    case op::kS:
      graphics_->DrawPath(&pen_, &path_);
      path_.Reset();
      break;
    case op::kb:
      FillPath(Gdiplus::FillModeWinding);
      graphics_->DrawPath(&pen_, &path_);
      path_.Reset();
      break;
    case op::kf:
      FillPath(Gdiplus::FillModeWinding);
      path_.Reset();
      break;
    case op::kn:
      path_.Reset();
      break;
    // All four points come from the command; current_ is neither used nor moved.
    case op::kc:
      path_.AddBezier(Units(v[0]), Units(v[1]), Units(v[2]), Units(v[3]), Units(v[4]), Units(v[5]),
                      Units(v[6]), Units(v[7]));
      break;
    case op::kl: {
      Gdiplus::PointF to(Units(v[0]), Units(v[1]));
      path_.AddLine(current_, to);
      current_ = to;
      break;
    }
    case op::km:
      // A move starts a new figure, so it is not joined to the last line.
      path_.StartFigure();
      current_ = Gdiplus::PointF(Units(v[0]), Units(v[1]));
      break;
    // Sets an absolute position, shared with the path operators. Tj draws there without advancing
    // it.
    case op::kTd:
      current_ = Gdiplus::PointF(Units(v[0]), Units(v[1]));
      break;
    case op::kw:
      pen_.SetWidth(Units(v[0]));
      break;
    case op::kLineStyle:
      pen_.SetDashStyle(Gdiplus::DashStyleSolid);
      break;
    case op::kRE:
    case op::kre:
      path_.AddRectangle(Gdiplus::RectF(Units(v[0]), Units(v[1]), Units(v[2]), Units(v[3])));
      break;
    // The last two numbers are the opposite corner, not a size: 10 10 40 40 gives a 30-point
    // circle, where the same numbers give a 40-point rectangle.
    case op::kCIR:
    case op::kcir:
      path_.AddEllipse(Units(v[0]), Units(v[1]), Units(v[2] - v[0]), Units(v[3] - v[1]));
      break;
    case op::kRG:
      textBrush_.SetColor(Opaque(cmd.integers));
      pen_.SetColor(Opaque(cmd.integers));
      break;
    case op::krg:
      fillBrush_.SetColor(Opaque(cmd.integers));
      break;
    case op::kSM:
      DrawImage(cmd);
      break;
    case op::kTc:
      SetTextCharacterExtra(dc_, CutToInt(Units(v[0])));
      break;
    case op::kTf:
      SelectFont(cmd);
      break;
    case op::kTj:
      if (font_) {
        graphics_->DrawString(reinterpret_cast<const WCHAR*>(cmd.text.c_str()),
                              static_cast<INT>(cmd.text.size()), font_.get(), current_,
                              &textBrush_);
      }
      break;
    default:  // J, j, ARC, arc, pie, SMI: nothing drawn
      break;
  }
}

void WQBSELib::SelectFont(const CommandRecord& cmd) {
  // A font name that was not found keeps the font selected before.
  if (cmd.index < 0) return;
  const FontSpec& f = Fonts()[cmd.index].font;
  LOGFONTW lf = {};
  // The size comes from the command, not from the font resource: 12 points become a height of 240
  // units.
  lf.lfHeight = CutToInt(Units(cmd.numbers[0]));
  lf.lfWidth = 0;
  lf.lfEscapement = f.escapement;
  lf.lfOrientation = f.orientation;
  lf.lfWeight = f.weight;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfStrikeOut = f.strikeOut;
  lf.lfCharSet = f.charSet;
  lf.lfOutPrecision = f.outPrecision;
  lf.lfClipPrecision = f.clipPrecision;
  lf.lfQuality = f.quality;
  lf.lfPitchAndFamily = f.pitchAndFamily;
  // faceName holds at most 31 characters.
  for (size_t i = 0; i < f.faceName.size(); ++i) lf.lfFaceName[i] = f.faceName[i];
  std::unique_ptr<Gdiplus::Font> font(new Gdiplus::Font(dc_, &lf));
  // A font that GDI+ refuses leaves font_ empty, and Tj then draws nothing until another font is
  // selected.
  if (font->GetLastStatus() != Gdiplus::Ok) font.reset();
  font_ = std::move(font);
}

void WQBSELib::DrawImage(const CommandRecord& cmd) {
  if (cmd.index < 0) return;
  std::vector<uint8_t> dib;
  DibLayout layout;
  if (!ReadObject(Resources()[cmd.index].object, &dib) ||
      !CheckPackedDib(dib.data(), dib.size(), &layout))
    return;
  Gdiplus::Bitmap bitmap(reinterpret_cast<const BITMAPINFO*>(dib.data()),
                         dib.data() + layout.bitsOffset);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
  const std::vector<float>& v = cmd.numbers;
  float w = Units(v[2]), h = Units(v[3]);
  // A width or height of 0 is drawn as 1 unit.
  graphics_->DrawImage(&bitmap, Gdiplus::RectF(Units(v[0]), Units(v[1]), w ? w : 1, h ? h : 1));
}

}  // namespace hov
