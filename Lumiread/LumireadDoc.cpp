#include "LumireadDoc.h"

IMPLEMENT_DYNCREATE(CLumireadDoc, CDocument)
