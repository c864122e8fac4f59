/*
 * Ties documents, views and frames together from opening to deletion. A template creates the
 * document first, then a frame, and passes the document in a creation context; the view takes it
 * from there in its create message and joins the document's view list. Commands a view doesn't
 * handle go on to its document. Teardown runs the other way: destroying a frame destroys its
 * views, and the last view to go deletes an auto-delete document, whose destructor takes it off
 * the template's list.
 */
#include "Doc.h"

#include <algorithm>

#include "App.h"
#include "Dialog.h"
#include "Frame.h"
#include "Gdi.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// ---- document

CDocument::~CDocument() {
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnOpenDocument(const char* path) {
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    CString text;
    text.Format("无法打开文件 %s。", path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return FALSE;
  }
  ::CloseHandle(file);
  return TRUE;
}

// With no views nothing else would trigger the deletion, so it happens here. Otherwise the frames
// are destroyed and the last view's PostNcDestroy deletes the document, so callers must not use it
// afterwards.
void CDocument::OnCloseDocument() {
  if (m_views.empty()) {
    if (m_bAutoDelete) delete this;
    return;
  }
  // Destroying the last view's frame deletes the document.
  std::vector<CView*> views = m_views;
  // Walks a copy because each destroyed view removes itself from m_views.
  for (CView* v : views) {
    CFrameWnd* frame = v->GetParentFrame();
    if (frame && frame->m_hWnd) frame->DestroyWindow();
  }
}

void CDocument::SetPathName(const char* path, BOOL addToRecent) {
  m_strPathName = path;
  CString name(path);
  int slash = name.ReverseFind('\\');
  // Without a backslash ReverseFind gives -1 and Mid(0) keeps the whole name; for "C:\docs\a.txt"
  // the slash is at 7 and Mid(8) gives "a.txt".
  SetTitle(name.Mid(slash + 1));
  if (addToRecent && AfxGetApp()) AfxGetApp()->AddToRecentFileList(path);
}

void CDocument::SetTitle(const char* title) {
  m_strTitle = title;
  for (CView* v : m_views) {
    CFrameWnd* frame = v->GetParentFrame();
    if (frame && frame->m_hWnd) frame->OnUpdateFrameTitle(TRUE);
  }
}

// A null sender updates all views. The loop runs on m_views itself, so OnUpdate must not add or
// remove views.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  for (CView* v : m_views)
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view) {
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
  view->m_pDocument = nullptr;
}

void CDocument::ActivateFirstFrame() {
  if (m_views.empty()) return;
  CFrameWnd* frame = m_views[0]->GetParentFrame();
  if (frame) frame->ActivateFrame();
}

// ---- view

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!cs.lpszClass)
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT cs) {
  // The creation parameter is read as a CCreateContext, so whoever creates a view must pass that
  // type or null.
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::PostNcDestroy() {
  CDocument* doc = m_pDocument;
  if (doc) {
    // Detaching comes first, so the list is empty exactly when this was the last view.
    doc->RemoveView(this);
    if (doc->GetViews().empty() && doc->m_bAutoDelete) delete doc;
  }
  delete this;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) {
  if (CWnd::OnCmdMsg(id, code, extra, query)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, query);
}

CFrameWnd* CView::GetParentFrame() const {
  for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
    if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) return f;
  return nullptr;
}

// ---- templates

CDocTemplate::CDocTemplate(UINT id, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(id), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
  m_strDocStrings.LoadString(id);
}

// Skips one newline per index: for "A\nB\nC" and index 1, start becomes 2, end is 3 and the value
// is "B". The last field has no closing newline and runs to the end.
BOOL CDocTemplate::GetDocString(CString& value, DocStringIndex index) const {
  value.Empty();
  int start = 0;
  for (int i = 0; i < index; ++i) {
    start = m_strDocStrings.Find('\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  int end = m_strDocStrings.Find('\n', start);
  value = m_strDocStrings.Mid(start, end < 0 ? -1 : end - start);
  return !value.IsEmpty();
}

BOOL CDocTemplate::MatchDocType(const char* path) const {
  CString ext;
  if (!GetDocString(ext, filterExt)) return FALSE;
  CString p(path);
  int dot = p.ReverseFind('.');
  // The compared part includes the dot, so the filter extension must be stored as ".txt", not
  // "txt"; case is ignored.
  return dot >= 0 && p.Mid(dot).CompareNoCase(ext) == 0;
}

// Compares the path text only, ignoring case; a relative and a full path to one file count as
// different.
CDocument* CDocTemplate::FindOpenDocument(const char* path) const {
  for (CDocument* d : m_docs)
    if (d->GetPathName().CompareNoCase(path) == 0) return d;
  return nullptr;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path) {
  auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
  if (!doc) return nullptr;
  doc->m_pDocTemplate = this;
  // Listed before the frame exists, so that whichever path deletes the document, its destructor
  // finds the entry to remove.
  m_docs.push_back(doc);
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  CWnd* main = AfxGetMainWnd();
  if (!frame ||
      !frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main, &context)) {
    delete frame;
    delete doc;
    return nullptr;
  }
  BOOL ok = path ? doc->OnOpenDocument(path) : doc->OnNewDocument();
  if (!ok) {
    frame->DestroyWindow();
    // Destroying the frame normally deletes the document through its last view. The list tells
    // whether that happened, since the destructor removes the entry; only the pointer value is
    // compared.
    if (m_docs.end() != std::find(m_docs.begin(), m_docs.end(), doc)) delete doc;
    return nullptr;
  }
  if (path) {
    // Set only after a successful open, so a refused file never reaches the recent list.
    doc->SetPathName(path);
  } else {
    CString name;
    GetDocString(name, docName);
    doc->SetTitle(name.IsEmpty() ? "无标题" : (const char*)name);
  }
  frame->InitialUpdateFrame(doc, TRUE);
  return doc;
}
