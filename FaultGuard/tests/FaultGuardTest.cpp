#include "FaultGuard.h"

#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <stdexcept>

extern "C" void ThrowingModuleCall(void (*fn)());
extern "C" void ThrowingModuleThrow();

namespace {

// Read through volatiles so that the compiler cannot see the fault coming.
int* volatile g_null = nullptr;
volatile int g_zero = 0;
volatile int g_sink;

__attribute__((noipa)) void TouchNull() { *g_null = 1; }

__attribute__((noipa)) void Divide(int a) { g_sink = a / g_zero; }

#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noipa)) int Recurse(int depth) {
  volatile char pad[4096];
  pad[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + pad[0];
}

TEST(FaultGuard, NormalCallSucceeds) {
  int calls = 0;
  unsigned long code = 1;
  EXPECT_TRUE(fault::Guard([&] { ++calls; }, &code));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, 0u);
}

TEST(FaultGuard, TurnsFaultsIntoCodes) {
  struct Case {
    const char* what;
    void (*body)();
    unsigned long code;
  } cases[] = {
      {"access violation", [] { TouchNull(); }, EXCEPTION_ACCESS_VIOLATION},
      {"divide by zero", [] { Divide(1); }, EXCEPTION_INT_DIVIDE_BY_ZERO},
      {"C++ throw", [] { throw std::runtime_error("x"); }, fault::kCppException},
      {"fault inside the C runtime", [] { memcpy(g_null + 4, "abcd", g_zero + 4); },
       EXCEPTION_ACCESS_VIOLATION},
      {"RaiseException", [] { RaiseException(0xE0001234, 0, 0, nullptr); }, 0xE0001234},
  };
  for (const Case& c : cases) {
    unsigned long code = 0;
    EXPECT_FALSE(fault::Guard(c.body, &code)) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

#if defined(__i386__)
// Every way out of the guard leaves the thread's SEH chain as it found it;
// a stale record would catch the next fault with a dead frame.
TEST(FaultGuard, LeavesTheHandlerChainAsItFoundIt) {
  void (*bodies[])() = {[] {}, [] { TouchNull(); }, [] { throw std::runtime_error("x"); },
                        [] { RaiseException(0xE0001234, 0, 0, nullptr); }};
  for (auto body : bodies) {
    DWORD before = __readfsdword(0);
    fault::Guard(body);
    EXPECT_EQ(__readfsdword(0), before);
  }
}
#endif

TEST(FaultGuard, CatchesStackOverflowAndStaysUsable) {
  for (int i = 0; i < 2; ++i) {
    unsigned long code = 0;
    EXPECT_FALSE(fault::Guard([] { Recurse(0); }, &code));
    EXPECT_EQ(code, static_cast<unsigned long>(EXCEPTION_STACK_OVERFLOW));
  }
}

// A throw whose way to the guard crosses another module's frames, in both
// directions; 32-bit DWARF unwinding cannot walk those frames itself.
TEST(FaultGuard, ThrowsAcrossModules) {
  void (*bodies[])() = {[] { ThrowingModuleCall([] { throw std::runtime_error("x"); }); },
                        [] { ThrowingModuleThrow(); }};
  for (auto body : bodies) {
    unsigned long code = 0;
    EXPECT_FALSE(fault::Guard(body, &code));
    EXPECT_EQ(code, fault::kCppException);
  }
  EXPECT_FALSE(fault::Guard([] { TouchNull(); }));
}

TEST(FaultGuard, InnerGuardWinsAndOuterGoesOn) {
  unsigned long inner = 0, outer = 0;
  bool innerOk = true;
  bool outerOk = fault::Guard([&] { innerOk = fault::Guard([] { TouchNull(); }, &inner); }, &outer);
  EXPECT_FALSE(innerOk);
  EXPECT_EQ(inner, static_cast<unsigned long>(EXCEPTION_ACCESS_VIOLATION));
  EXPECT_TRUE(outerOk);
  EXPECT_EQ(outer, 0u);
}

TEST(FaultGuard, ManyFaultsInARow) {
  int caught = 0;
  for (int i = 0; i < 20000; ++i)
    if (!fault::Guard([] { TouchNull(); })) ++caught;
  EXPECT_EQ(caught, 20000);
  // The chain is intact: a later fault is still caught.
  EXPECT_FALSE(fault::Guard([] { Divide(3); }));
}

BOOL CALLBACK FaultingWindowCallback(HWND, LPARAM) {
  TouchNull();
  return TRUE;
}

// The fault crosses the system's frames on its way to the guard.
TEST(FaultGuard, FaultInsideASystemCallback) {
  // A window of this thread, so that the enumeration has one to call back for.
  HWND window =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  unsigned long code = 0;
  EXPECT_FALSE(fault::Guard(
      [] { EnumThreadWindows(GetCurrentThreadId(), FaultingWindowCallback, 0); }, &code));
  EXPECT_EQ(code, static_cast<unsigned long>(EXCEPTION_ACCESS_VIOLATION));
  DestroyWindow(window);
}

}  // namespace
