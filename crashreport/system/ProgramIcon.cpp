/*
 * Gets a program's icon by reading its resources: the first icon group, the image in it that suits
 * the display, then an icon made from that image. Load keeps both the module and the icon in the
 * object, and the destructor releases them, so the returned handle is valid only as long as the
 * object lives.
 */
#include "ProgramIcon.h"

#include <string.h>

#include "ByteReader.h"

namespace faultpost {

namespace {

// The name of a module's first icon group: an id, or a string copied here.
struct FirstName {
  // May point into text of this same object, so a copied FirstName would still refer to the
  // original.
  LPCSTR name = nullptr;
  char text[256];
};

BOOL CALLBACK TakeFirst(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* first = reinterpret_cast<FirstName*>(param);
  if (IS_INTRESOURCE(name)) {
    first->name = name;
  } else {
    strncpy(first->text, name, sizeof(first->text) - 1);
    first->text[sizeof(first->text) - 1] = 0;
    first->name = first->text;
  }
  // Ends the enumeration after one name. EnumResourceNamesA then reports failure, so Load tests
  // first.name instead.
  return FALSE;
}

// A resource's bytes and size, or NULL.
const BYTE* ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type, DWORD* size) {
  HRSRC found = ::FindResourceA(module, name, type);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  *size = found ? ::SizeofResource(module, found) : 0;
  return loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
}

}  // namespace

ProgramIcon::~ProgramIcon() {
  if (icon_) ::DestroyIcon(icon_);
  if (module_) ::FreeLibrary(module_);
}

HICON ProgramIcon::Load(const char* programPath) {
  // Once a module is loaded, later calls return the first outcome, even a null icon, whatever path
  // they pass.
  if (!programPath || module_) return icon_;
  // Mapped as data only, so none of the program's code runs.
  module_ = ::LoadLibraryExA(programPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module_) return nullptr;
  FirstName first;
  ::EnumResourceNamesA(module_, RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
  if (!first.name) return nullptr;
  DWORD size = 0;
  const BYTE* group = ResourceBytes(module_, first.name, RT_GROUP_ICON, &size);
  // A group is a 6-byte header and 14 bytes per image.
  if (!group || size < 6) return nullptr;
  const WORD count = ByteReader(group, size).U16(4);
  // Three images need 6 + 14 * 3 = 48 bytes; a shorter group is refused before the lookup walks
  // its entries.
  if (count == 0 || size < 6 + 14u * count) return nullptr;
  int id = ::LookupIconIdFromDirectory(const_cast<BYTE*>(group), TRUE);
  if (id <= 0) return nullptr;
  const BYTE* image = ResourceBytes(module_, MAKEINTRESOURCEA(id), RT_ICON, &size);
  if (!image || size == 0) return nullptr;
  icon_ = ::CreateIconFromResourceEx(const_cast<BYTE*>(image), size, TRUE, 0x00030000, 0, 0,
                                     LR_DEFAULTCOLOR);
  return icon_;
}

}  // namespace faultpost
