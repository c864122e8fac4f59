// A second module for the guard's tests: its frames lie between a throw and
// the guard that must take it.
#include <stdexcept>

extern "C" __declspec(dllexport) void ThrowingModuleCall(void (*fn)()) { fn(); }

extern "C" __declspec(dllexport) void ThrowingModuleThrow() {
  throw std::runtime_error("from the other module");
}
