/*
 * Builds the catalogue pane and links its tree to the page view. OnCreate makes the caption,
 * button and tree with empty rectangles, and OnSize gives them their places. OnInitialUpdate fills
 * the tree from the document through LayoutCatalog, or asks the frame to hide the pane. Each tree
 * item carries its node number, which OnSelChanged looks up in the parallel arrays to find the
 * page to show.
 */
#include "LeftView.h"

#include <map>

#include "CatalogTree.h"
#include "LumireadDoc.h"
#include "LumireadView.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CLeftView, CView)

BEGIN_MESSAGE_MAP(CLeftView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_COMMAND(IDC_CATALOG_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

namespace {
const int kCaptionHeight = 19;
const COLORREF kButtonMask = RGB(255, 0, 255);
const COLORREF kTreeMask = RGB(255, 255, 255);
}  // namespace

CLeftView::~CLeftView() {
  if (m_hButtonImages) ImageList_Destroy(m_hButtonImages);
  if (m_hTreeImages) ImageList_Destroy(m_hTreeImages);
}

CLumireadDoc* CLeftView::GetDoc() const { return dynamic_cast<CLumireadDoc*>(GetDocument()); }

// Returning -1 makes the window creation fail. An image list that does not load is no failure;
// without the button images the close button just gets no icon.
int CLeftView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  HINSTANCE res = AfxGetResourceHandle();
  m_hButtonImages = ImageList_LoadImageA(res, MAKEINTRESOURCEA(IDB_CATALOG_BUTTONS), 16, 1,
                                         kButtonMask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
  m_hTreeImages = ImageList_LoadImageA(res, MAKEINTRESOURCEA(IDB_CATALOG_TREE), 16, 0, kTreeMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION);
  CString caption;
  caption.LoadString(IDS_CATALOG_CAPTION);
  if (!m_wndCaption.Create(caption, WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, CRect(), this,
                           IDC_CATALOG_CAPTION, 1)) {
    TRACE("Unable to create caption.\n");
    return -1;
  }
  if (!m_wndClose.Create("BUTTON", nullptr,
                         WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON | BS_CENTER | BS_VCENTER,
                         CRect(), this, IDC_CATALOG_CLOSE)) {
    TRACE("Unable to create caption button.\n");
    return -1;
  }
  if (m_hButtonImages)
    m_wndClose.SetIcon(ImageList_GetIcon(m_hButtonImages, 2, ILD_NORMAL), CSize(16, 15));
  if (!m_wndTree.Create(WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE | TVS_TRACKSELECT, CRect(),
                        this, IDC_CATALOG_TREE))
    return -1;
  return 0;
}

// A child is moved only once its window exists. With a width of 200 the close button runs from 182
// to 198, two pixels short of the right edge.
void CLeftView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (m_wndCaption.m_hWnd) m_wndCaption.MoveWindow(0, 0, cx, kCaptionHeight);
  if (m_wndClose.m_hWnd) m_wndClose.MoveWindow(cx - 18, 2, 16, 15);
  if (m_wndTree.m_hWnd) m_wndTree.MoveWindow(0, kCaptionHeight, cx, cy - kCaptionHeight);
}

void CLeftView::OnCloseButton() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_VIEW_CATALOG, 0);
}

void CLeftView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CLumireadDoc* doc = GetDoc();
  if (doc && doc->GetCatalogCount() != 0 && doc->GetCatalogItems()) {
    BuildTree(doc->GetCatalogItems(), doc->GetCatalogCount());
  } else if (CFrameWnd* frame = GetParentFrame()) {
    frame->SendMessage(WM_HIDE_CATALOG, 0, 0);
  }
}

void CLeftView::BuildTree(const tagTZ_CONTENT_ITEM* items, int count) {
  std::map<uint32_t, HTREEITEM> handles;
  for (const CatalogNode& node : LayoutCatalog(items, count)) {
    TVINSERTSTRUCTA insert = {};
    auto parent = handles.find(node.parent);
    // LayoutCatalog puts parents before children, so the handle of an inserted parent is already
    // in the map. Number 0 is never a key, so top items go to the tree root, as do children of an
    // item that could not be inserted.
    insert.hParent = parent != handles.end() ? parent->second : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(node.title.c_str());
    insert.item.lParam = static_cast<LPARAM>(node.number);
    auto item = reinterpret_cast<HTREEITEM>(
        m_wndTree.SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item) continue;
    handles[node.number] = item;
    // The three arrays grow together and only after a successful insert, so one index means the
    // same item in each.
    m_arrNumbers.push_back(node.number);
    m_arrLevels.push_back(node.level);
    m_arrPages.push_back(static_cast<uint32_t>(node.page));
  }
  ExpandAll();
}

void CLeftView::ExpandAll() {
  HTREEITEM item = TreeView_GetFirstVisible(m_wndTree.m_hWnd);
  if (!item) return;
  TreeView_Expand(m_wndTree.m_hWnd, item, TVE_EXPAND);
  item = TreeView_GetNextVisible(m_wndTree.m_hWnd, item);
  if (!item) return;
  // Expanding an item before stepping to the next visible one brings its children into the walk,
  // so a single pass opens every depth.
  for (; item; item = TreeView_GetNextVisible(m_wndTree.m_hWnd, item))
    TreeView_Expand(m_wndTree.m_hWnd, item, TVE_EXPAND);
  // This scrolls the root to the top without selecting it, so no page turn follows.
  TreeView_SelectSetFirstVisible(m_wndTree.m_hWnd, TreeView_GetRoot(m_wndTree.m_hWnd));
}

int CLeftView::PageOfItem(uint32_t number) const {
  for (size_t i = 0; i < m_arrNumbers.size(); ++i)
    if (m_arrNumbers[i] == number) return static_cast<int>(m_arrPages[i]);
  return -1;
}

void CLeftView::OnSelChanged() {
  if (!m_wndTree.m_hWnd) return;
  HTREEITEM item = TreeView_GetSelection(m_wndTree.m_hWnd);
  if (!item) return;
  TVITEMA data = {};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!m_wndTree.SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data))) return;
  CLumireadDoc* doc = GetDoc();
  if (doc && doc->GetView())
    doc->GetView()->GotoPage(PageOfItem(static_cast<uint32_t>(data.lParam)), 0);
}

LRESULT CLeftView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    // The tree sends the ANSI or the Unicode code depending on the notification format agreed with
    // its parent, so both are accepted. The message still goes on to the base class.
    if (nm->code == TVN_SELCHANGEDA || nm->code == TVN_SELCHANGEDW) OnSelChanged();
  }
  return CView::WindowProc(message, wParam, lParam);
}
