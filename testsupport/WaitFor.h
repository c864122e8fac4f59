// Waiting in tests for what another thread or process does.
#pragma once

#include <chrono>
#include <thread>

// Waits until pred() holds or timeoutMs pass, asking every 50 ms.
template <class P>
bool WaitFor(P pred, int timeoutMs = 5000) {
  for (int t = 0; t < timeoutMs; t += 50) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pred();
}
