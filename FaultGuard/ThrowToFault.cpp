// Linked into every module of the Windows build.
//
// With DWARF unwinding (32-bit mingw, static libgcc) each module unwinds
// only its own frames, so a C++ throw that has to pass another module's
// frames on its way to a catch ends in std::terminate. This module's
// terminate handler raises the throw as an SEH exception instead, which the
// innermost fault guard on the thread takes like a processor fault.
#include <windows.h>

#include <cstdlib>
#include <exception>

#include "FaultGuard.h"

namespace {

[[noreturn]] void RaiseCppException() {
  RaiseException(fault::kCppException, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  std::abort();
}

const std::terminate_handler g_previous = std::set_terminate(RaiseCppException);

}  // namespace
