// The reader of PDF and PVX documents exported by PVXDLL.dll: every
// operation of CReader, in its slot order, answered by its document object.
#pragma once

#include "CReader.h"

#ifdef PVXDLL_BUILD
#define PVXDLL_API __declspec(dllexport)
#else
#define PVXDLL_API __declspec(dllimport)
#endif

class CPDFReader;

class PVXDLL_API CPVXReader : public CReader {
 public:
  CPVXReader();
  // A copy opens the same file at the same page with a document object of
  // its own.
  CPVXReader(const CPVXReader& other);
  CPVXReader& operator=(const CPVXReader& other);
  ~CPVXReader() override;

  CREADER_OPERATIONS

 private:
  CPDFReader* document_;  // owned
};
