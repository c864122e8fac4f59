// The HOV reader exported by WQBSEDLL.dll: every operation of CReader, in
// its slot order. Include this header to link the class by import.
#pragma once

#include "CReader.h"

#ifdef WQBSEDLL_BUILD
#define WQBSEDLL_API __declspec(dllexport)
#else
#define WQBSEDLL_API __declspec(dllimport)
#endif

namespace hov {
class WQBSELib;
}

class WQBSEDLL_API CWQBSEReader : public CReader {
 public:
  CWQBSEReader();
  // A copy gets a closed document of its own; assignment keeps each
  // reader's document. Nothing in the system copies a reader.
  CWQBSEReader(const CWQBSEReader& other);
  CWQBSEReader& operator=(const CWQBSEReader& other);
  ~CWQBSEReader() override;

  CREADER_OPERATIONS

 private:
  hov::WQBSELib* m_pLib;  // owned
};
