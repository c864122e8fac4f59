// Base object and runtime-class records (class names, dynamic creation).
#pragma once

#include <windows.h>

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or NULL when the class is not creatable.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)             \
 public:                                 \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(cls, base, create)                                         \
  const CRuntimeClass cls::class##cls = {#cls, sizeof(cls), create, RUNTIME_CLASS(base)}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNAMIC(cls, base) IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)             \
  CObject* cls::CreateObject() { return new cls; } \
  IMPLEMENT_RUNTIMECLASS(cls, base, cls::CreateObject)

class CObject {
 public:
  static const CRuntimeClass classCObject;
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }
  virtual void AssertValid() const {}
};

// Debug diagnostics: a formatted line to the debugger output.
void AfxTrace(const char* format, ...);
#define TRACE AfxTrace
#define ASSERT(x) ((void)0)
