// COM for the length of one call, whatever the calling thread already set up.
#pragma once

#include <windows.h>

class ComScope {
 public:
  // Initialises COM on the thread unless it already is (in any apartment).
  ComScope();
  // Undoes only what the constructor did.
  ~ComScope();
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

  // True when COM objects can be created on this thread.
  bool Usable() const;

 private:
  HRESULT result_;
};
