// Scope objects for GDI: each undoes on leaving what it did when made, so
// that every return path puts the device context back and frees what was
// created. Declare an owned object before the selection of it: the
// selection is then undone first and the object deleted after.
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// An object selected into a device context; the object it replaced is
// selected again on leaving. The selected object is not owned.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc) { Change(object); }
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

  // Selects another object in its place; the first one replaced is still
  // the one restored. A null object or a failed selection changes nothing.
  void Change(HGDIOBJ object) {
    HGDIOBJ was = dc_ && object ? SelectObject(dc_, object) : nullptr;
    if (!old_) old_ = was;
  }
  // Whether the first selection took place.
  bool Ok() const { return old_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// A GDI object (pen, brush, font, bitmap, region, palette) owned and
// deleted on leaving.
template <typename Handle>
class Owned {
 public:
  explicit Owned(Handle handle = nullptr) : handle_(handle) {}
  ~Owned() { Reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Handle Get() const { return handle_; }
  operator Handle() const { return handle_; }
  // Deletes the object held and holds another.
  void Reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }
  // Gives the object up to the caller, who then deletes it.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

// A memory device context compatible with another (with the screen when
// that is null), deleted on leaving.
class MemoryDc {
 public:
  explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC Get() const { return dc_; }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace gdi
