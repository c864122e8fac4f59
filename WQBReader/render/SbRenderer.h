// The renderer of headerless (variant 0) pages: a subset of the command
// words with its own actions; words it does not list take one operand.
#pragma once

#include "TypesetInterpreter.h"

namespace wqb {

class SbRenderer : public TypesetInterpreter {
 public:
  SbRenderer(CWitsS72& page, HDC dc, const RECT& rect, int scrollX, int scrollY)
      : TypesetInterpreter(page, dc, rect, scrollX, scrollY) {}
  void Run();

 private:
  using SbHandler = void (SbRenderer::*)(const uint16_t* ops, long n);
  struct SbCommand {
    uint16_t first, last;
    SbHandler handler;  // null: nothing done
  };
  static const SbCommand kCommands[];
  static const SbCommand* Find(uint16_t word);

  void SbCharacter(uint16_t code);
  void PageSize(const uint16_t* ops, long n);
  void Done(const uint16_t* ops, long n);
  void SbPush(const uint16_t* ops, long n);
  void SbPop(const uint16_t* ops, long n);
  void SbBox(const uint16_t* ops, long n);
};

}  // namespace wqb
