#include "GdiplusSession.h"

#include <windows.h>
// gdiplus.h needs windows.h first.
#include <gdiplus.h>

#include <mutex>

namespace hov {

namespace {

std::mutex g_lock;
int g_holders = 0;  // holders of a started GDI+
ULONG_PTR g_token = 0;

}  // namespace

GdiplusSession::GdiplusSession() : started_(false) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_holders == 0) {
    // Version 1, no debug callback, background thread and codecs allowed.
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&g_token, &input, nullptr) != Gdiplus::Ok) return;
  }
  ++g_holders;
  started_ = true;
}

GdiplusSession::~GdiplusSession() {
  if (!started_) return;
  std::lock_guard<std::mutex> hold(g_lock);
  if (--g_holders == 0) Gdiplus::GdiplusShutdown(g_token);
}

}  // namespace hov
