#include "ComScope.h"

#include <objbase.h>

ComScope::ComScope() : result_(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)) {}

ComScope::~ComScope() {
  // S_OK and S_FALSE both count one initialisation that must be undone.
  if (SUCCEEDED(result_)) CoUninitialize();
}

// RPC_E_CHANGED_MODE: the thread is already in the multithreaded apartment.
bool ComScope::Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
