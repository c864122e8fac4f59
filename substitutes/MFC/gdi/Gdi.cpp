/*
 * Creates, wraps and releases GDI handles. The create and load methods of drawing objects delete
 * the old handle before storing a new one, and report success by whether the new one is non-null.
 * Device contexts differ in how they are released: ~CDC deletes owned handles, while the paint and
 * client variants hand theirs back to the window.
 */
#include "Gdi.h"

#include <string.h>

#include <map>
#include <memory>

#include "App.h"
#include "Wnd.h"

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  BOOL ok = ::DeleteObject(m_hObject);
  // Cleared so that the destructor, or a second call, does not delete the handle again.
  m_hObject = nullptr;
  return ok;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face) {
  DeleteObject();
  m_hObject =
      ::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face);
  return m_hObject != nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf) {
  DeleteObject();
  m_hObject = ::CreateFontIndirectA(lf);
  return m_hObject != nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  DeleteObject();
  m_hObject = ::CreateSolidBrush(color);
  return m_hObject != nullptr;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  DeleteObject();
  m_hObject = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  return m_hObject != nullptr;
}

CDC::~CDC() {
  if (m_bOwned && m_hDC) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC hdc) {
  // Wrappers live as long as the handle value is reused; they own nothing.
  static std::map<HDC, std::unique_ptr<CDC>> wrappers;
  if (!hdc) return nullptr;
  // One wrapper is kept per handle value, so repeated calls with the same HDC return the same
  // object.
  auto& w = wrappers[hdc];
  if (!w) w.reset(new CDC);
  w->m_hDC = hdc;
  return w.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
  m_bOwned = m_hDC != nullptr;
  return m_bOwned;
}

BOOL CDC::TextOut(int x, int y, const char* text) {
  return ::TextOutA(m_hDC, x, y, text, static_cast<int>(strlen(text)));
}

void CDC::FillSolidRect(const RECT* r, COLORREF c) {
  // ETO_OPAQUE fills the rectangle with the background colour, so no brush is needed; the old
  // colour is put back afterwards.
  COLORREF old = ::SetBkColor(m_hDC, c);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // The base destructor runs next and must not find the handle that EndPaint has released.
  m_hDC = nullptr;
}

// With no window, GetDC(NULL) gives the device context of the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() {
  ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}
