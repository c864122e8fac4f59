// Runs a call and turns every C++ exception and every processor fault
// inside it (access violation, divide by zero, stack overflow) into a
// failure result. g++ has no __try/__except: the guard links its own SEH
// registration record into the fs:0 chain and jumps back with longjmp.
#pragma once

#include <type_traits>

namespace fault {

// Reported for a C++ exception caught inside the guard (not an SEH code).
const unsigned long kCppException = 0xE0474343;  // 'GCC' | 0xE0000000

// Runs fn(context); returns 0 when it returned normally, else the
// exception code (kCppException for a C++ throw).
unsigned long RunGuarded(void (*fn)(void*), void* context);

// Runs f(); returns true when it returned normally. *code gets the
// exception code (0 on success) when given.
template <class F>
bool Guard(F&& f, unsigned long* code = nullptr) {
  using Fn = typename std::remove_reference<F>::type;
  auto thunk = [](void* p) { (*static_cast<Fn*>(p))(); };
  unsigned long c = RunGuarded(thunk, const_cast<void*>(static_cast<const void*>(&f)));
  if (code) *code = c;
  return c == 0;
}

}  // namespace fault
