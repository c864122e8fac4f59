// The content interpreter: operands, the graphics-state stack and the 71
// operators. Paths and images come back as commands, text strings as text
// commands; the other operators change the state on the way.
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>
#include <unordered_map>

#include "ContentDocument.h"
#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "PdfStrings.h"
#include "PdfChars.h"
#include "PdfText.h"

namespace {

// The operators in table order.
enum Op {
  // Each value is the index of its name in kOperatorNames, so a new operator goes into the same
  // place in both lists. A name left out would shift those after it and leave a NULL at the end of
  // the array, from which the lookup table would then build a string.
  kb,
  kB,
  kbStar,
  kBStar,
  kBDC,
  kBI,
  kBMC,
  kBT,
  kBX,
  kc,
  kcm,
  kcs,
  kCS,
  kd,
  kd0,
  kd1,
  kDo,
  kDP,
  kEI,
  kEMC,
  kET,
  kEX,
  kf,
  kF,
  kfStar,
  kg,
  kG,
  kgs,
  kh,
  ki,
  kID,
  kj,
  kJ,
  kk,
  kK,
  kl,
  km,
  kM,
  kMP,
  kn,
  kq,
  kQ,
  kre,
  krg,
  kRG,
  ks,
  kS,
  ksc,
  kSC,
  kscn,
  kSCN,
  kTc,
  kTd,
  kTD,
  kTf,
  kTj,
  kTJ,
  kTL,
  kTm,
  kTr,
  kTs,
  kTw,
  kTz,
  kTStar,
  kv,
  kw,
  kW,
  kWStar,
  ky,
  kQuote,
  kDoubleQuote,
  kOpCount
};

const char* const kOperatorNames[kOpCount] = {
    "b",  "B",  "b*", "B*", "BDC", "BI",  "BMC", "BT", "BX", "c",  "cm", "cs", "CS", "d",  "d0",
    "d1", "Do", "DP", "EI", "EMC", "ET",  "EX",  "f",  "F",  "f*", "g",  "G",  "gs", "h",  "i",
    "ID", "j",  "J",  "k",  "K",   "l",   "m",   "M",  "MP", "n",  "q",  "Q",  "re", "rg", "RG",
    "s",  "S",  "sc", "SC", "scn", "SCN", "Tc",  "Td", "TD", "Tf", "Tj", "TJ", "TL", "Tm", "Tr",
    "Ts", "Tw", "Tz", "T*", "v",   "w",   "W",   "W*", "y",  "'",  "\""};

// The table is built on the first call and kept. Lookup is case-sensitive, as "f*", "F" and "f"
// are separate entries; -1 tells the caller that the token is an operand.
int OperatorIndex(const char* token) {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> t;
    for (int i = 0; i < kOpCount; ++i) t[kOperatorNames[i]] = i;
    return t;
  }();
  auto it = table.find(token);
  return it == table.end() ? -1 : it->second;
}

// Push cuts tokens to this length, and buffers handed to Pop have one more byte for the NUL, so a
// stored operand fits whole.
const size_t kMaxOperand = 127;  // characters kept of a token

// A number operand as an int: clamped to the int range, NaN as 0.
int ToInt(float v) {
  // NaN is the only value unequal to itself. It would fail both range tests below and reach the
  // cast, whose result is undefined for it.
  if (!(v == v)) return 0;
  // This is the largest float below 2 to the power 31; the next one up no longer fits an int.
  if (v >= 2147483520.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

// Turns a colour component of 0 to 1 into a byte, cutting off the fraction: 0.5 gives 127 and 1
// gives 255.
int Byte(float v) { return ToInt(v * 255) & 0xFF; }

}  // namespace

int ContentDocument::Push(const char* token) {
  try {
    operands_.emplace_back(token, strnlen(token, kMaxOperand));
  } catch (const std::bad_alloc&) {
    SetError(pvx::kErrAllocMemory);
    pvx::LogError("CPDFReader::Push--Alloc memory error.");
    return 0;
  }
  return 1;
}

// Leaves a terminated string in the buffer even when the stack is empty. Callers that ignore the
// result rely on this: PopNumber then reads 0, and a missing name is an empty string.
int ContentDocument::Pop(char* buffer, int size) {
  if (operands_.empty()) {
    if (size > 0) buffer[0] = 0;
    SetError(pvx::kErrStackOverflow);
    pvx::LogNote("CPDFReader::Pop--Stack overflow.");
    return 0;
  }
  snprintf(buffer, size, "%s", operands_.back().c_str());
  operands_.pop_back();
  return 1;
}

// Operands come off last first, so callers fetch them in the reverse of their written order.
float ContentDocument::PopNumber() {
  char token[kMaxOperand + 1];
  Pop(token, sizeof token);
  return static_cast<float>(atof(token));  // 0 for a missing operand
}

int ContentDocument::PushGS() {
  // The initialisers go by position and must follow the order of the fields in SavedState. The
  // text matrix and line origin are not saved, so a restore does not move the text position.
  SavedState s = {fillColor_,    currentFont_,      fontSize_,
                  text_.rise,    text_.renderMode,  text_.horizontalScaling,
                  text_.leading, text_.charSpacing, text_.wordSpacing,
                  ctm_};
  try {
    states_.push_back(s);
  } catch (const std::bad_alloc&) {
    SetError(pvx::kErrAllocMemory);
    pvx::LogError("CPDFReader::PushGS--Alloc memory error.");
    return 0;
  }
  return 1;
}

int ContentDocument::PopGS() {
  // A Q without a matching q changes no state; the interpreter goes on after it.
  if (states_.empty()) {
    SetError(pvx::kErrStackOverflow);
    pvx::LogNote("CPDFReader::PopGS--Stack overflow.");
    return 0;
  }
  // This refers into the stack itself, so the entry may be removed only after all its fields are
  // copied.
  const SavedState& s = states_.back();
  fillColor_ = s.fillColor;
  currentFont_ = s.font;
  fontSize_ = s.fontSize;
  text_.rise = s.rise;
  text_.renderMode = s.renderMode;
  text_.horizontalScaling = s.horizontalScaling;
  text_.leading = s.leading;
  text_.charSpacing = s.charSpacing;
  text_.wordSpacing = s.wordSpacing;
  ctm_ = s.ctm;
  states_.pop_back();
  return 1;
}

void ContentDocument::TransformPoint(float* x, float* y) const { Apply(ctm_, x, y); }

// Continues from streamIndex_ and position_, which the previous call left just behind the command
// it returned. Operands and saved states live in members, so they carry over between calls and
// from one stream to the next.
CommandKind ContentDocument::GetNextCommand() {
  while (streamIndex_ < streams_.size()) {
    const ContentStream& s = streams_[streamIndex_];
    const char* base = s.buffer.c_str();
    const char* end = base + s.start + s.length;
    const char* p = base + position_;
    while (p < end) {
      while (p < end && pvx::pdfchars::IsWhite(*p)) ++p;
      if (p == end) break;
      if (*p == '%') {  // a comment runs to the line end
        while (p < end && *p != '\r' && *p != '\n') ++p;
        continue;
      }
      // Has to come before the string test, which would otherwise take the first "<" as the start
      // of a hexadecimal string.
      if (*p == '<' && p + 1 < end && p[1] == '<') {
        p = pvx::objtext::SkipValue(p, end);  // property lists are not read
        continue;
      }
      if (*p == '(' || *p == '<' || *p == '[') {
        // The strings of a text command, read to their true end (never past
        // the stream's); the buffer holds the rest of the stream at most.
        size_t room = static_cast<size_t>(end - p) + 2;
        // The buffer only grows, and growing may move it, so a pointer from TextString() must not
        // be kept across a call to GetNextCommand.
        if (textBuffer_.size() < room) textBuffer_.resize(room);
        int length = 0;
        text_.isArray = *p == '[';
        textWithControls_.clear();
        if (*p == '[') {
          p = ReadArrayText(p, end, textBuffer_.data(), static_cast<int>(room), &length);
        } else {
          // The literal is read twice from the same place: first to keep the control escapes, then
          // by ReadStringLiteral, which moves p past it. For an array the version with controls
          // stays empty.
          pvx::pdfstrings::ReadString(p, end, pvx::pdfstrings::ControlEscapes::kKeep,
                                      &textWithControls_);
          p = ReadStringLiteral(p, end, textBuffer_.data(), static_cast<int>(room), &length);
        }
        // The string does not go on the operand stack. The text operators find it in the text
        // buffer, and a later string replaces it.
        text_.length = length;
        continue;
      }
      // A token: one "/" dropped, ending at white space or any delimiter.
      // A name is always an operand, even one spelt like an operator.
      bool name = *p == '/';
      // "/Im1" becomes the operand "Im1", the form in which Do and Tf look names up. A lone "/"
      // gives an empty name, which is still pushed.
      if (name) ++p;
      const char* start = p;
      while (p < end && !pvx::pdfchars::EndsToken(*p)) ++p;
      if (p == start && !name) {
        ++p;  // a stray delimiter
        continue;
      }
      std::string token(start, p);
      // An unfiltered stream keeps its object text, so this word can turn up after the content; it
      // ends the stream, and the loop below moves to the next one.
      if (!name && token == "endstream") break;
      int op = name ? -1 : OperatorIndex(token.c_str());
      if (op < 0) {
        if (!Push(token.c_str())) return CommandKind::kNone;
        continue;
      }
      if (op == kBI) {
        position_ = p - base;
        bool ready = false;
        // The image is parsed even when pictures are off, because its binary data must be skipped
        // rather than read as tokens. The position is stored before returning, so the next call
        // starts behind the image.
        position_ = ReadInlineImage(s, position_, &ready);
        if (ready && showPictures_) return CommandKind::kImage;
        p = base + position_;
        continue;
      }
      // Stored before the operator runs, so that when it yields a command the next call resumes
      // after it.
      position_ = p - base;
      CommandKind kind = RunOperator(op);
      if (kind != CommandKind::kNone) return kind;
      p = base + position_;
    }
    // The next stream; tokens do not continue across streams.
    if (++streamIndex_ < streams_.size()) position_ = streams_[streamIndex_].start;
  }
  return CommandKind::kNone;
}

CommandKind ContentDocument::RunOperator(int op) {
  char name[kMaxOperand + 1];
  PathRecord& r = path_;
  // With paths switched off the record is still filled and the operands are still taken; only the
  // command is held back.
  auto pathCommand = [&](PathOp code) {
    r.op = code;
    return drawPaths_ ? CommandKind::kPath : CommandKind::kNone;
  };
  auto paint = [&](PathOp code) {
    Pop(name, sizeof name);
    return pathCommand(code);
  };
  // The y value was written last and so is on top of the stack.
  auto point = [&](int i) {
    r.y[i] = PopNumber();
    r.x[i] = PopNumber();
  };
  // The leading is already scaled by the text matrix, so it is subtracted directly. The measured
  // advance belongs to the old line and starts again at 0.
  auto lineStart = [&] {
    text_.lineY -= text_.leading;
    text_.advanceX = text_.advanceY = 0;
  };
  switch (op) {
    case kb:
      return paint(PathOp::kCloseFillStroke);
    case kB:
      return paint(PathOp::kFillStroke);
    case kbStar:
      return paint(PathOp::kCloseFillStrokeEvenOdd);
    case kBStar:
      return paint(PathOp::kFillStrokeEvenOdd);
    // The single operand is dropped so that it does not remain on the stack.
    case kBMC:
    case kcs:
    case kCS:
      Pop(name, sizeof name);
      return CommandKind::kNone;
    case kBT:
      text_.textMatrix = Matrix();
      text_.lineX = text_.lineY = 0;
      text_.advanceX = text_.advanceY = 0;
      return CommandKind::kNone;
    case kc:
      // The end point was written last, so the three points are taken in reverse and end up in
      // x[0] to x[2] in written order.
      point(2);
      point(1);
      point(0);
      for (int i = 0; i < 3; ++i) TransformPoint(&r.x[i], &r.y[i]);
      r.points = 3;
      return pathCommand(PathOp::kCurve);
    case kcm: {
      Matrix m;
      m.f = PopNumber();
      m.e = PopNumber();
      m.d = PopNumber();
      m.c = PopNumber();
      m.b = PopNumber();
      m.a = PopNumber();
      // The new matrix acts before the current one: under a scale of 2, a shift by 10 moves the
      // origin by 20.
      ctm_ = Multiply(m, ctm_);
      return CommandKind::kNone;
    }
    case kDo:
      // Taken off even when pictures are off. If the image cannot be read, no command results and
      // the content goes on.
      Pop(name, sizeof name);
      if (showPictures_ && ReadXObjectImage(name)) return CommandKind::kImage;
      return CommandKind::kNone;
    case kf:
    case kF:
      return paint(PathOp::kFill);
    case kfStar:
      return paint(PathOp::kFillEvenOdd);
    case kg:
    case kG: {
      int v = ToInt(PopNumber() * 255);
      (op == kg ? fillColor_ : strokeColor_) = MakeColor(v, v, v);
      return CommandKind::kNone;
    }
    case kj:
    case kJ:
      r.style = ToInt(PopNumber());
      return pathCommand(op == kj ? PathOp::kLineJoin : PathOp::kLineCap);
    case kk:
    case kK: {
      // Declarators in one declaration are evaluated from left to right, which guarantees this
      // order. Calls written as arguments of CmykToColorRef would have no such guarantee.
      float k = PopNumber(), y = PopNumber(), m = PopNumber(), c = PopNumber();
      (op == kk ? fillColor_ : strokeColor_) = CmykToColorRef(c, m, y, k);
      return CommandKind::kNone;
    }
    case kl:
    case km:
      point(0);
      TransformPoint(&r.x[0], &r.y[0]);
      return pathCommand(op == kl ? PathOp::kLine : PathOp::kMove);
    case kn:
      return paint(PathOp::kEndPath);
    case kq:
      PushGS();
      return CommandKind::kNone;
    case kQ:
      PopGS();
      return CommandKind::kNone;
    case kre: {
      float height = PopNumber(), width = PopNumber();
      // With a matrix that scales by 2 and shifts x by 5, "10 10 30 40 re" gives the corner (25,
      // 20) and the sides (60, 0) and (0, 80). Adding the shift to the sides as well would count
      // it twice.
      point(0);
      TransformPoint(&r.x[0], &r.y[0]);
      // The sides go through the linear part only.
      r.x[1] = width * ctm_.a;
      r.y[1] = width * ctm_.b;
      r.x[2] = height * ctm_.c;
      r.y[2] = height * ctm_.d;
      return pathCommand(PathOp::kRectangle);
    }
    case krg:
    case kRG: {
      float b = PopNumber(), g = PopNumber(), red = PopNumber();
      (op == krg ? fillColor_ : strokeColor_) = MakeColor(Byte(red), Byte(g), Byte(b));
      return CommandKind::kNone;
    }
    case ks:
      return paint(PathOp::kCloseStroke);
    case kS:
      return paint(PathOp::kStroke);
    case kTc:
      text_.charSpacing = PopNumber();
      return CommandKind::kNone;
    case kTd:
    case kTD: {
      float ty = PopNumber(), tx = PopNumber();
      const Matrix& t = text_.textMatrix;
      // The offset goes through the linear part of the text matrix and is added to the line
      // origin, not to the current pen position. With a matrix scaled by 12, "0 -1 TD" lowers the
      // line by 12 and sets the leading to 12, so a following T* goes down another 12.
      text_.lineX += tx * t.a + ty * t.c;
      text_.lineY += tx * t.b + ty * t.d;
      if (op == kTD) text_.leading = -(tx * t.b + ty * t.d);
      text_.advanceX = text_.advanceY = 0;
      return CommandKind::kNone;
    }
    case kTf: {
      fontSize_ = PopNumber();
      Pop(name, sizeof name);
      // Cleared first, so a name that is not in the list leaves no font selected instead of the
      // previous one. If names repeat, the later entry wins.
      currentFont_ = nullptr;
      for (const pvx::ResourceEntry& f : fonts_)
        if (!strcmp(f.name, name)) currentFont_ = &f;
      return CommandKind::kNone;
    }
    case kTj:
    case kTJ:
      // Nothing is popped, as the string is already in the text buffer and its length in the text
      // record.
      return CommandKind::kText;
    case kTL:
      // Scaled here so that it is in the same units as the line origin it is subtracted from.
      text_.leading = PopNumber() * text_.textMatrix.d;
      return CommandKind::kNone;
    case kTm: {
      Matrix& t = text_.textMatrix;
      t.f = PopNumber();
      t.e = PopNumber();
      t.d = PopNumber();
      t.c = PopNumber();
      t.b = PopNumber();
      t.a = PopNumber();
      // The line origin restarts at the matrix's translation; earlier Td offsets no longer count.
      text_.lineX = t.e;
      text_.lineY = t.f;
      text_.advanceX = text_.advanceY = 0;
      return CommandKind::kNone;
    }
    case kTr:
      text_.renderMode = ToInt(PopNumber());
      return CommandKind::kNone;
    case kTs:
      text_.rise = PopNumber();
      return CommandKind::kNone;
    case kTw:
      text_.wordSpacing = PopNumber();
      return CommandKind::kNone;
    case kTz:
      text_.horizontalScaling = ToInt(PopNumber());
      return CommandKind::kNone;
    case kTStar:
      lineStart();
      return CommandKind::kNone;
    case kv:
    case ky:
      // Both operators carry two points. The one left out is implied, and the operation code tells
      // the caller which form it was.
      point(1);
      point(0);
      TransformPoint(&r.x[0], &r.y[0]);
      TransformPoint(&r.x[1], &r.y[1]);
      r.points = 2;
      return pathCommand(op == kv ? PathOp::kCurveV : PathOp::kCurveY);
    case kw:
      r.lineWidth = PopNumber();
      return CommandKind::kNone;
    case kW:
      return paint(PathOp::kClip);
    case kWStar:
      return paint(PathOp::kClipEvenOdd);
    case kQuote:
      lineStart();
      return CommandKind::kText;
    case kDoubleQuote:
      // Word spacing is written before character spacing, so character spacing comes off first.
      // The string that follows them is not on the stack.
      text_.charSpacing = PopNumber();
      text_.wordSpacing = PopNumber();
      lineStart();
      return CommandKind::kText;
    // Operands left behind lie below those of later operators, which take theirs from the top; the
    // stack is emptied when a page is selected or restarted.
    default:
      // BDC, BX, d, d0, d1, DP, EMC, EX, gs, h, i, M, MP, sc, SC, scn, SCN
      // are ignored (their operands stay); ET, EI and ID do nothing.
      return CommandKind::kNone;
  }
}
