// The viewer's document. Reading pages through the reader library joins
// here; for now a document is the opened file and nothing more.
#pragma once

#include "Framework.h"

class CLumireadDoc : public CDocument {
  DECLARE_DYNCREATE(CLumireadDoc)
};
