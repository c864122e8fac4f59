// Reading the tree view of another process: its items' texts through
// memory taken in that process.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

// Memory taken in another process, for messages that fill a buffer.
class RemoteMemory {
 public:
  explicit RemoteMemory(HANDLE process) : process_(process) {
    // One block serves both the message structure and the text it points to. With no address
    // given, MEM_COMMIT alone reserves and commits it.
    base_ = ::VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteMemory() {
    // MEM_RELEASE frees the whole block and demands a size of 0.
    if (base_) ::VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
  }
  static const size_t kSize = 4096;
  // The address means something only in the other process: pass it in messages, never dereference
  // it here.
  LPARAM Address(size_t offset = 0) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(base_) + offset);
  }
  void Write(const void* data, size_t size, size_t offset = 0) const {
    SIZE_T done = 0;
    ::WriteProcessMemory(process_, static_cast<char*>(base_) + offset, data, size, &done);
  }
  void Read(void* data, size_t size, size_t offset = 0) const {
    SIZE_T done = 0;
    ::ReadProcessMemory(process_, static_cast<char*>(base_) + offset, data, size, &done);
  }

 private:
  // Not closed here. The caller keeps it open for as long as this object lives, since the
  // destructor still uses it.
  HANDLE process_;
  void* base_ = nullptr;
};

// Reads the tree items of another process.
class RemoteTree {
 public:
  RemoteTree(HANDLE process, HWND tree) : memory_(process), tree_(tree) {}
  HTREEITEM Next(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree_, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  // The TVITEMA goes to offset 0 and the text to offset 512, ending at 512 + 1024 = 1536, well
  // inside the 4096 bytes. The structure holds pointers, so both processes must have the same
  // pointer size.
  std::string Text(HTREEITEM item) const {
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = reinterpret_cast<char*>(memory_.Address(512));
    tv.cchTextMax = 1024;
    memory_.Write(&tv, sizeof(tv));
    if (!::SendMessageA(tree_, TVM_GETITEMA, 0, memory_.Address())) return "?";
    char text[1024] = {};
    // One byte less than the buffer is read, so the last byte stays zero and ends the text.
    memory_.Read(text, sizeof(text) - 1, 512);
    return text;
  }
  // The tree as text: "A(B(C),D),E".
  std::string Render(HTREEITEM parent = TVI_ROOT) const {
    std::string out;
    HTREEITEM item = parent == TVI_ROOT ? Next(nullptr, TVGN_ROOT) : Next(parent, TVGN_CHILD);
    for (; item; item = Next(item, TVGN_NEXT)) {
      if (!out.empty()) out += ",";
      out += Text(item);
      // Recursion gives the children without brackets: for A with B(C) and D it returns "B(C),D",
      // which becomes "A(B(C),D)". A leaf returns an empty string and gets no brackets.
      std::string children = Render(item);
      if (!children.empty()) out += "(" + children + ")";
    }
    return out;
  }
  // The item with that text, or NULL.
  HTREEITEM Find(const std::string& text, HTREEITEM parent = TVI_ROOT) const {
    HTREEITEM item = parent == TVI_ROOT ? Next(nullptr, TVGN_ROOT) : Next(parent, TVGN_CHILD);
    for (; item; item = Next(item, TVGN_NEXT)) {
      // An item is compared before its children and its later siblings, so of several equal texts
      // the topmost in tree order wins.
      if (Text(item) == text) return item;
      if (HTREEITEM found = Find(text, item)) return found;
    }
    return nullptr;
  }

 private:
  RemoteMemory memory_;
  HWND tree_;
};
