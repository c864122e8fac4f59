// Device contexts and drawing objects; each object owns its handle.
#pragma once

#include <windows.h>

#include "Geometry.h"

class CWnd;

// Sole owner of one GDI handle. Copying is disabled because two owners would delete the same
// handle twice.
class CGdiObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() { DeleteObject(); }
  // Returns FALSE when no handle is held; the object can be filled again afterwards.
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                  BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
  BOOL CreateFontIndirect(const LOGFONTA* lf);
  // The handle is only lent: it becomes invalid when this object is destroyed or given a new font.
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBrush : public CGdiObject {
 public:
  BOOL CreateSolidBrush(COLORREF color);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CBitmap : public CGdiObject {
 public:
  BOOL LoadBitmap(UINT id);
  // Returns the number of bytes stored in info, or 0 on failure.
  int GetBitmap(BITMAP* info) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), info); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// Thin wrapper over an HDC. m_bOwned decides whether the destructor deletes the handle, so a DC
// obtained from BeginPaint or GetDC must leave it false.
class CDC {
 public:
  HDC m_hDC = nullptr;
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();
  // A wrapper that does not own the handle (valid for the current message).
  static CDC* FromHandle(HDC hdc);
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  BOOL CreateCompatibleDC(CDC* dc);
  // Takes the handle; it is deleted with this object.
  void Attach(HDC dc) {
    // A handle already held is not released here, so attach only to an object that holds none.
    m_hDC = dc;
    m_bOwned = dc != nullptr;
  }
  BOOL IsPrinting() const { return m_bPrinting; }
  // No method of this class sets the flag; whoever attaches a printer DC has to.
  BOOL m_bPrinting = FALSE;  // a printer's device context in a print run
  // Returns the object selected before. Select that one back before obj is destroyed, because GDI
  // objects must not be deleted while selected into a DC.
  HGDIOBJ SelectObject(CGdiObject* obj) { return ::SelectObject(m_hDC, obj->m_hObject); }
  HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int DrawText(const char* text, RECT* r, UINT format) {
    // A length of -1 makes DrawTextA expect NUL-terminated text.
    return ::DrawTextA(m_hDC, text, -1, r, format);
  }
  BOOL TextOut(int x, int y, const char* text);
  void FillSolidRect(const RECT* r, COLORREF c);
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, rop);
  }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

 protected:
  bool m_bOwned = false;  // created here, deleted by the destructor
};

// Spans BeginPaint to EndPaint by its lifetime, so create it only while handling WM_PAINT.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 private:
  // Kept because EndPaint needs the same window again.
  HWND m_hWnd;
};

// Holds a window's client-area DC from construction to destruction, so keep it short-lived.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
