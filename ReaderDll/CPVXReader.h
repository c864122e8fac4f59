// The reader of PDF and PVX documents exported by PVXDLL.dll: every
// operation of CReader, in its slot order. No document opens yet: Open
// returns 0 and every other operation gives its empty result.
#pragma once

#include "CReader.h"

#ifdef PVXDLL_BUILD
#define PVXDLL_API __declspec(dllexport)
#else
#define PVXDLL_API __declspec(dllimport)
#endif

class PVXDLL_API CPVXReader : public CReader {
 public:
  CPVXReader();
  CPVXReader(const CPVXReader& other);
  CPVXReader& operator=(const CPVXReader& other);
  ~CPVXReader() override;

  CREADER_OPERATIONS
};
