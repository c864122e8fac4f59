/*
 * Gives the document its run-time class and an empty message map, starts it with a zeroed
 * catalogue header, answers page requests with TRUE and leaves opening and closing to CDocument.
 */
#include "LumireadDoc.h"

#include <string.h>

IMPLEMENT_DYNCREATE(CLumireadDoc, CDocument)

BEGIN_MESSAGE_MAP(CLumireadDoc, CDocument)
END_MESSAGE_MAP()

CLumireadDoc::CLumireadDoc() { memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader)); }

CLumireadDoc::~CLumireadDoc() = default;

BOOL CLumireadDoc::RequestPage(int) { return TRUE; }

BOOL CLumireadDoc::OnOpenDocument(const char* path) { return CDocument::OnOpenDocument(path); }

void CLumireadDoc::OnCloseDocument() { CDocument::OnCloseDocument(); }
