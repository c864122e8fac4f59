#include "CharString.h"

#include <cmath>

#include "StandardEncoding.h"

namespace t1 {
namespace {

// One-byte operators, and the escaped ones (12 n) as 100 + n.
enum Operator {
  kHstem = 1,
  kVstem = 3,
  kVmoveto = 4,
  kRlineto = 5,
  kHlineto = 6,
  kVlineto = 7,
  kRrcurveto = 8,
  kClosepath = 9,
  kCallsubr = 10,
  kReturn = 11,
  kEscape = 12,
  kHsbw = 13,
  kEndchar = 14,
  kRmoveto = 21,
  kHmoveto = 22,
  kVhcurveto = 30,
  kHvcurveto = 31,
  kDotsection = 100,
  kVstem3 = 101,
  kHstem3 = 102,
  kSeac = 106,
  kSbw = 107,
  kDiv = 112,
  kCallothersubr = 116,
  kPop = 117,
  kSetcurrentpoint = 133,
};

// Other subroutines with a meaning of their own: flex and hint replacement.
enum OtherSubr { kFlexEnd = 0, kFlexStart = 1, kFlexPoint = 2, kHintReplacement = 3 };

const int kFlexPoints = 7;  // the reference point and six curve points
const double kMaxQuotient = 2147483648.0;

bool ToInt(double v, int low, int high, int* out) {
  if (!(v >= low && v <= high) || v != std::floor(v)) return false;
  *out = static_cast<int>(v);
  return true;
}

class Interpreter {
 public:
  Interpreter(const Type1Font& font, bool widthOnly, GlyphProgram* glyph)
      : font_(font), widthOnly_(widthOnly), glyph_(glyph) {}

  bool Run(const Bytes& program) { return RunPart(program, Point()); }

 private:
  // One whole glyph program with its origin at origin (an accent of seac
  // is placed by moving its origin).
  bool RunPart(const Bytes& program, Point origin) {
    origin_ = origin;
    count_ = 0;
    results_.clear();
    inFlex_ = false;
    open_ = false;
    done_ = false;
    return Execute(program, 0) && done_;
  }

  // Runs until endchar (done_), the width in widthOnly mode (done_), or
  // return in a subroutine.
  bool Execute(const Bytes& program, int depth) {
    size_t i = 0;
    while (i < program.size()) {
      if (++steps_ > kMaxSteps) return false;
      int v = program[i++];
      if (v >= 32) {
        double number = 0;
        if (!ReadNumber(program, v, &i, &number) || !Push(number)) return false;
        continue;
      }
      int op = v;
      if (v == kEscape) {
        if (i >= program.size()) return false;
        op = 100 + program[i++];
      }
      if (op == kReturn) return depth > 0;
      if (op == kEndchar) {
        done_ = true;
        return true;
      }
      if (op == kCallsubr) {
        if (!CallSubr(depth)) return false;
      } else if (!Apply(op)) {
        return false;
      }
      if (done_) return true;
    }
    return false;  // the program ended without endchar or return
  }

  static bool ReadNumber(const Bytes& program, int v, size_t* i, double* number) {
    size_t left = program.size() - *i;
    if (v <= 246) {
      *number = v - 139;
    } else if (v <= 254) {
      if (left < 1) return false;
      int w = program[(*i)++];
      *number = v <= 250 ? (v - 247) * 256 + w + 108 : -(v - 251) * 256 - w - 108;
    } else {
      if (left < 4) return false;
      const uint8_t* p = &program[*i];
      uint32_t bits = static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      *number = static_cast<int32_t>(bits);
      *i += 4;
    }
    return true;
  }

  bool Push(double v) {
    if (count_ >= kMaxOperands) return false;
    stack_[count_++] = v;
    return true;
  }

  // The top n operands, or nullptr when there are fewer.
  const double* Args(int n) const { return count_ >= n ? &stack_[count_ - n] : nullptr; }

  bool CallSubr(int depth) {
    int index = 0;
    if (count_ < 1 ||
        !ToInt(stack_[count_ - 1], 0, static_cast<int>(font_.subrs.size()) - 1, &index)) {
      return false;
    }
    --count_;
    const Bytes& subr = font_.subrs[static_cast<size_t>(index)];
    if (subr.empty() || depth + 1 > kMaxSubrDepth) return false;
    return Execute(subr, depth + 1);
  }

  bool Apply(int op) {
    switch (op) {
      case kHstem:
      case kVstem:
      case kDotsection:
      case kVstem3:
      case kHstem3:
        count_ = 0;  // hints are not used
        return true;
      case kHsbw:
      case kSbw:
        return SetWidth(op == kSbw);
      case kRmoveto:
      case kHmoveto:
      case kVmoveto:
        return MoveBy(op);
      case kRlineto:
      case kHlineto:
      case kVlineto:
        return LineBy(op);
      case kRrcurveto:
      case kVhcurveto:
      case kHvcurveto:
        return CurveBy(op);
      case kClosepath:
        open_ = false;
        count_ = 0;
        return true;
      case kSeac:
        return Seac();
      case kDiv:
        return Divide();
      case kCallothersubr:
        return CallOtherSubr();
      case kPop:
        if (results_.empty() || !Push(results_.back())) return false;
        results_.pop_back();
        return true;
      case kSetcurrentpoint: {
        const double* a = Args(2);
        if (!a) return false;
        current_ = {a[0], a[1]};
        count_ = 0;
        return true;
      }
      default:
        return false;
    }
  }

  bool SetWidth(bool sbw) {
    const double* a = Args(sbw ? 4 : 2);
    if (!a) return false;
    Point side = sbw ? Point{a[0], a[1]} : Point{a[0], 0};
    Point width = sbw ? Point{a[2], a[3]} : Point{a[1], 0};
    current_ = {origin_.x + side.x, origin_.y + side.y};
    if (!haveWidth_) {
      sideBearing_ = side;
      glyph_->width = width;
      haveWidth_ = true;
      done_ = widthOnly_;
    }
    count_ = 0;
    return true;
  }

  bool MoveBy(int op) {
    const double* a = Args(op == kRmoveto ? 2 : 1);
    if (!a) return false;
    Point d = op == kRmoveto ? Point{a[0], a[1]} : op == kHmoveto ? Point{a[0], 0} : Point{0, a[0]};
    current_.x += d.x;
    current_.y += d.y;
    if (!inFlex_) open_ = false;  // during flex moves only place points
    count_ = 0;
    return true;
  }

  bool LineBy(int op) {
    const double* a = Args(op == kRlineto ? 2 : 1);
    if (!a) return false;
    Point d = op == kRlineto ? Point{a[0], a[1]} : op == kHlineto ? Point{a[0], 0} : Point{0, a[0]};
    Segment s;
    s.end = {current_.x + d.x, current_.y + d.y};
    count_ = 0;
    return Add(s);
  }

  bool CurveBy(int op) {
    const double* a = Args(op == kRrcurveto ? 6 : 4);
    if (!a) return false;
    Point d1, d2, d3;
    if (op == kRrcurveto) {
      d1 = {a[0], a[1]}, d2 = {a[2], a[3]}, d3 = {a[4], a[5]};
    } else if (op == kVhcurveto) {
      d1 = {0, a[0]}, d2 = {a[1], a[2]}, d3 = {a[3], 0};
    } else {
      d1 = {a[0], 0}, d2 = {a[1], a[2]}, d3 = {0, a[3]};
    }
    Segment s;
    s.curve = true;
    s.c1 = {current_.x + d1.x, current_.y + d1.y};
    s.c2 = {s.c1.x + d2.x, s.c1.y + d2.y};
    s.end = {s.c2.x + d3.x, s.c2.y + d3.y};
    count_ = 0;
    return Add(s);
  }

  // Appends a segment from the current point, starting a contour there
  // when none is open.
  bool Add(const Segment& s) {
    if (inFlex_ || ++segments_ > kMaxSegments) return false;
    if (!open_) {
      glyph_->outline.push_back(Contour());
      glyph_->outline.back().start = current_;
      open_ = true;
    }
    glyph_->outline.back().segments.push_back(s);
    current_ = s.end;
    return true;
  }

  bool Divide() {
    const double* a = Args(2);
    if (!a || a[1] == 0) return false;
    double q = a[0] / a[1];
    if (!(std::fabs(q) <= kMaxQuotient)) return false;
    --count_;
    stack_[count_ - 1] = q;
    return true;
  }

  // "args n othersubr callothersubr": flex and hint replacement are
  // carried out here; any other subroutine hands its arguments back, so
  // that pop returns the first argument first.
  bool CallOtherSubr() {
    int number = 0, n = 0;
    if (count_ < 2 || !ToInt(stack_[count_ - 1], -0x7fffffff, 0x7fffffff, &number) ||
        !ToInt(stack_[count_ - 2], 0, count_ - 2, &n)) {
      return false;
    }
    count_ -= 2 + n;
    const double* args = &stack_[count_];
    results_.clear();
    switch (number) {
      case kFlexStart:
        if (n != 0 || inFlex_) return false;
        inFlex_ = true;
        flexCount_ = 0;
        flexStart_ = current_;
        return true;
      case kFlexPoint:
        if (n != 0 || !inFlex_ || flexCount_ >= kFlexPoints) return false;
        flex_[flexCount_++] = current_;
        return true;
      case kFlexEnd:
        if (n != 3 || !EndFlex()) return false;
        results_ = {current_.y, current_.x};
        return true;
      case kHintReplacement:
        if (n != 1) return false;
        results_ = {args[0]};
        return true;
      default:
        for (int i = n - 1; i >= 0; --i) results_.push_back(args[i]);
        return true;
    }
  }

  // The two curves through the six points after the reference point,
  // from the point where flex started.
  bool EndFlex() {
    if (!inFlex_ || flexCount_ != kFlexPoints) return false;
    inFlex_ = false;
    current_ = flexStart_;
    for (int first = 1; first < kFlexPoints; first += 3) {
      Segment s;
      s.curve = true;
      s.c1 = flex_[first];
      s.c2 = flex_[first + 1];
      s.end = flex_[first + 2];
      if (!Add(s)) return false;
    }
    return true;
  }

  // "asb adx ady bchar achar seac": the base glyph at the origin and the
  // accent's side bearing point (adx, ady) away from the composite's, both
  // named through StandardEncoding.
  bool Seac() {
    const double* a = Args(5);
    int base = 0, accent = 0;
    if (!a || inSeac_ || !ToInt(a[3], 0, 255, &base) || !ToInt(a[4], 0, 255, &accent)) {
      return false;
    }
    const Bytes* baseProgram = font_.Glyph(kStandardEncoding[base]);
    const Bytes* accentProgram = font_.Glyph(kStandardEncoding[accent]);
    if (!baseProgram || !accentProgram) return false;
    Point accentOrigin = {sideBearing_.x + a[1] - a[0], sideBearing_.y + a[2]};
    inSeac_ = true;
    if (!RunPart(*baseProgram, Point()) || !RunPart(*accentProgram, accentOrigin)) return false;
    done_ = true;
    return true;
  }

  const Type1Font& font_;
  bool widthOnly_;
  GlyphProgram* glyph_;

  double stack_[kMaxOperands];
  int count_ = 0;
  std::vector<double> results_;  // of the last callothersubr, popped from the back
  Point current_;
  Point origin_;
  Point sideBearing_;  // of the glyph itself (not of a seac piece)
  bool haveWidth_ = false;
  bool open_ = false;  // a contour of the outline takes the next segment
  bool done_ = false;
  bool inSeac_ = false;
  bool inFlex_ = false;
  Point flexStart_;
  Point flex_[kFlexPoints];
  int flexCount_ = 0;
  int steps_ = 0;
  size_t segments_ = 0;
};

}  // namespace

bool RunCharString(const Type1Font& font, const Bytes& program, bool widthOnly,
                   GlyphProgram* glyph) {
  *glyph = GlyphProgram();
  return Interpreter(font, widthOnly, glyph).Run(program);
}

}  // namespace t1
