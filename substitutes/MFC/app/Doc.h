// Documents, views and the templates that tie them to frames.
#pragma once

#include <windows.h>

#include <vector>

#include "Print.h"
#include "Wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  ~CDocument() override;
  virtual BOOL OnNewDocument() { return TRUE; }
  // The default open only opens and closes the file; a file that cannot be
  // opened is refused with a message.
  virtual BOOL OnOpenDocument(const char* path);
  virtual void OnCloseDocument();
  virtual void SetPathName(const char* path, BOOL addToRecent = TRUE);
  const CString& GetPathName() const { return m_strPathName; }
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const char* title);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
  const std::vector<CView*>& GetViews() const { return m_views; }
  void AddView(CView* view);
  void RemoveView(CView* view);
  void ActivateFirstFrame();
  BOOL m_bAutoDelete = TRUE;
  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  CString m_strPathName, m_strTitle;
  std::vector<CView*> m_views;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CDocument* GetDocument() const { return m_pDocument; }
  virtual void OnDraw(CDC* dc) = 0;
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  virtual void OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
  virtual void OnActivateView(BOOL, CView*, CView*) {}
  // On the screen and, during a print run, on the printer (dc->IsPrinting()).
  virtual void OnPrepareDC(CDC*) {}
  // The print run: preparation (FALSE ends it; the default shows the
  // printer dialog), begin, each page (the default draws with OnDraw) and
  // end, which runs whenever begin ran.
  virtual BOOL OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
  virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
  virtual void OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
  // The printer dialog, or the application's printer for a direct print;
  // FALSE when cancelled or no printer is there.
  BOOL DoPreparePrinting(CPrintInfo* info);
  // Command handlers a derived view maps: print with the dialog, print
  // straight to the application's printer.
  void OnFilePrint();
  void OnFilePrintDirect();
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) override;
  CFrameWnd* GetParentFrame() const;
  CDocument* m_pDocument = nullptr;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void PrintDocument(BOOL direct);
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
  };
  CDocTemplate(UINT id, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
  // One field of the seven-field document string; FALSE when empty.
  BOOL GetDocString(CString& value, DocStringIndex index) const;
  // TRUE when the path ends with this template's filter extension.
  BOOL MatchDocType(const char* path) const;
  CDocument* FindOpenDocument(const char* path) const;
  // NULL path: a new document. A failed open is torn down.
  virtual CDocument* OpenDocumentFile(const char* path);
  void RemoveDocument(CDocument* doc);
  UINT GetResourceID() const { return m_nIDResource; }

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  std::vector<CDocument*> m_docs;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
};
