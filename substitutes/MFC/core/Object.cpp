/*
 * Walks runtime-class records by address to answer derivation questions, and formats trace lines
 * for the debugger.
 */
#include "Object.h"

#include <stdarg.h>
#include <stdio.h>

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Starts at this record, so a class counts as derived from itself.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

void AfxTrace(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // Longer output is cut to 511 characters plus the terminator.
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  OutputDebugStringA(line);
}
