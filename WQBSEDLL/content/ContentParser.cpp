// Parses a page's content into its command list.
#include "WQBSEFile.h"

namespace hov {

namespace {

const size_t kLongestOperator = 4;

// Values read before a failure stay in cmd, which DispatchOperator then drops whole.
bool ReadNumbers(ContentCursor& c, size_t count, CommandRecord* cmd) {
  for (size_t i = 0; i < count; ++i) {
    float v;
    if (!ReadNumber(c, &v)) return false;
    cmd->numbers.push_back(v);
  }
  return true;
}

bool ReadIntegers(ContentCursor& c, size_t count, CommandRecord* cmd) {
  for (size_t i = 0; i < count; ++i) {
    int32_t v;
    if (!ReadInteger(c, &v)) return false;
    cmd->integers.push_back(v);
  }
  return true;
}

}  // namespace

// Operands follow their operator, so token reading and dispatch take turns on one cursor: "m 10 20
// l 30 40" gives a move with 10 and 20, then a line with 30 and 40. Parsing starts behind the
// first four bytes. Shorter content returns 0 with the old commands already cleared; otherwise the
// result is 1, even when no command was found.
int WQBSEFile::ParseContent() {
  commands_.clear();
  if (content_.size() < 4) return 0;
  ContentCursor c = {content_.data() + 4, content_.data() + content_.size()};
  std::string name;
  while (ReadOperatorToken(c, &name)) {
    if (name.size() <= kLongestOperator) DispatchOperator(OperatorHash(name.c_str()), c);
  }
  return 1;
}

// Reads the operands of one operator and appends its command. Operands cut
// off by the content's end make no command.
void WQBSEFile::DispatchOperator(uint32_t hash, ContentCursor& c) {
  CommandRecord cmd;
  cmd.hash = hash;
  bool ok;
  std::string name, text;
  switch (hash) {
    case op::kB:
    case op::kF:
    case op::kS:
    case op::kb:
    case op::kf:
    case op::kn:
      ok = true;
      break;
    case op::kJ:
    case op::kj:
    case op::kLineStyle:
      ok = ReadIntegers(c, 1, &cmd);
      break;
    case op::kRG:
    case op::krg:
      ok = ReadIntegers(c, 3, &cmd);
      break;
    case op::kw:
    case op::kTc:
      ok = ReadNumbers(c, 1, &cmd);
      break;
    case op::kl:
    case op::km:
    case op::kTd:
      ok = ReadNumbers(c, 2, &cmd);
      break;
    case op::kRE:
    case op::kre:
    case op::kCIR:
    case op::kcir:
      ok = ReadNumbers(c, 4, &cmd);
      break;
    case op::kc:
    case op::kARC:
    case op::karc:
    case op::kpie:
      ok = ReadNumbers(c, 8, &cmd);
      break;
    case op::kSM:
      ok = ReadName(c, &name) && ReadNumbers(c, 4, &cmd);
      // The lookup result does not affect ok, so a command whose name is not found is still kept.
      cmd.index = FindResource(name);
      break;
    case op::kTf:
      ok = ReadName(c, &name) && ReadNumbers(c, 1, &cmd);
      cmd.index = FindFont(name);
      break;
    case op::kTj:
      ok = ReadString(c, &text);
      cmd.text = widen_(text);
      break;
    case op::kSMI:
      // The order of the tests is the order of reading: four numbers, the name BI, then the data.
      // A failed step stops the rest and drops the command, with the cursor left where that step
      // ended.
      ok = ReadNumbers(c, 4, &cmd) && ReadName(c, &name) && name == "BI" &&
           ReadInlineImage(c, &cmd.bytes);
      break;
    default:  // "d" and every other name: no command
      // Operands are not consumed here; the next token search passes over digits and punctuation
      // to the next letter.
      ok = false;
      break;
  }
  if (ok) commands_.push_back(std::move(cmd));
}

}  // namespace hov
