/*
 * An interlocked user count runs Init on its step from 0 to 1 and Exit on its return to 0.
 */
#include "TypesetState.h"

#include <windows.h>

#include "WitsS72.h"

namespace wqb {

namespace {

LONG g_users = 0;

}  // namespace

int AcquireTypesetState() {
  if (InterlockedIncrement(&g_users) == 1) CWitsS72::Init();
  return 1;
}

void ReleaseTypesetState() {
  if (InterlockedDecrement(&g_users) == 0) CWitsS72::Exit();
}

}  // namespace wqb
