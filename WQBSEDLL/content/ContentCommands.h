// Commands of a page's content: operators are known by a hash of their
// name, and each command keeps the operands its operator reads.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace hov {

// h := h * 33 + c over the name's bytes, unsigned 32-bit.
constexpr uint32_t OperatorHash(const char* name, uint32_t h = 0) {
  return *name ? OperatorHash(name + 1, h * 33 + static_cast<unsigned char>(*name)) : h;
}

namespace op {
constexpr uint32_t kB = OperatorHash("B");  // fill (alternate) and stroke
constexpr uint32_t kF = OperatorHash("F");  // fill (alternate)
constexpr uint32_t kJ = OperatorHash("J");
constexpr uint32_t kS = OperatorHash("S");  // stroke
constexpr uint32_t kb = OperatorHash("b");  // fill (winding) and stroke
constexpr uint32_t kc = OperatorHash("c");  // Bezier curve
constexpr uint32_t kd = OperatorHash("d");
constexpr uint32_t kf = OperatorHash("f");  // fill (winding)
constexpr uint32_t kj = OperatorHash("j");
constexpr uint32_t kl = OperatorHash("l");  // line to
constexpr uint32_t km = OperatorHash("m");  // move to
constexpr uint32_t kn = OperatorHash("n");  // end path unpainted
constexpr uint32_t kw = OperatorHash("w");  // pen width
// Solid pen. Known only by its hash: "Ls" and "MR" both give it.
constexpr uint32_t kLineStyle = OperatorHash("Ls");
constexpr uint32_t kRE = OperatorHash("RE");
constexpr uint32_t kRG = OperatorHash("RG");  // text and pen colour
constexpr uint32_t kSM = OperatorHash("SM");  // image resource
constexpr uint32_t kTc = OperatorHash("Tc");  // character extra
constexpr uint32_t kTd = OperatorHash("Td");  // text position
constexpr uint32_t kTf = OperatorHash("Tf");  // font
constexpr uint32_t kTj = OperatorHash("Tj");  // text
constexpr uint32_t kre = OperatorHash("re");
constexpr uint32_t krg = OperatorHash("rg");  // fill colour
constexpr uint32_t kARC = OperatorHash("ARC");
constexpr uint32_t kCIR = OperatorHash("CIR");  // ellipse
constexpr uint32_t kSMI = OperatorHash("SMI");  // inline image (kept, not drawn)
constexpr uint32_t karc = OperatorHash("arc");
constexpr uint32_t kcir = OperatorHash("cir");
constexpr uint32_t kpie = OperatorHash("pie");
}  // namespace op

static_assert(op::kLineStyle == 2623 && OperatorHash("MR") == 2623, "line style hash");

struct CommandRecord {
  uint32_t hash = 0;
  std::vector<float> numbers;     // in points, as written (never negative)
  std::vector<int32_t> integers;  // J, j, line style: one; RG, rg: red, green, blue
  int index = -1;                 // Tf: font-map index; SM: resource index; -1: not found
  std::u16string text;            // Tj, in UTF-16
  std::vector<uint8_t> bytes;     // SMI: the bytes between "BI" and "EI"
};

}  // namespace hov
