// Loads WQBSEDLL.dll by name, as the dispatch library's loader would, and
// drives a reader made by the exported constructor through its table only.
#include <gtest/gtest.h>
#include <windows.h>

#include "CReader.h"
#include "HovFile.h"
#include "HovWriter.h"

namespace {

// Decorated names in the Itanium C++ scheme, in which the number before a name is its length.
// GetProcAddress looks for the exact text, so a changed parameter type changes the name and the
// lookup fails.
const char* const kExports[] = {
    "_ZN12CWQBSEReaderC1Ev",  // constructors
    "_ZN12CWQBSEReaderC2Ev",
    "_ZN12CWQBSEReaderC1ERKS_",
    "_ZN12CWQBSEReaderD0Ev",  // destructors
    "_ZN12CWQBSEReaderD1Ev",
    "_ZN12CWQBSEReaderaSERKS_",  // assignment
    "_ZTV12CWQBSEReader",        // virtual table
    "_ZN12CWQBSEReader13GetClassNameAEv",
    "_ZN12CWQBSEReader4OpenEPKc",
    "_ZN12CWQBSEReader5CloseEv",
    "_ZN12CWQBSEReader7GetPageEj",
    "_ZN12CWQBSEReader12GetPageCountEv",
    "_ZN12CWQBSEReader12HasPageCacheEv",
    "_ZN12CWQBSEReader13HasImageCacheEv",
    "_ZN12CWQBSEReader12SetPageCacheEj",
    "_ZN12CWQBSEReader13SetImageCacheEi",
    "_ZN12CWQBSEReader13SetViewOffsetEP8tagPOINT",
    "_ZN12CWQBSEReader4DrawEP6HWND__P5HDC__i",
    "_ZN12CWQBSEReader6ReDrawEi",
    "_ZN12CWQBSEReader9UseBitmapEi",
    "_ZN12CWQBSEReader8SetScaleEj",
    "_ZN12CWQBSEReader14GetCurPageSizeEv",
    "_ZN12CWQBSEReader16GetCatalogHeaderEP20tagTZ_CONTENT_HEADER",
    "_ZN12CWQBSEReader14GetCatalogItemEiP18tagTZ_CONTENT_ITEM",
    "_ZN12CWQBSEReader7SetBig5Ei",
    "_ZN12CWQBSEReader11ShowPictureEi",
    "_ZN12CWQBSEReader10SelectTextEP7tagRECTjPci",
    "_ZN12CWQBSEReader10CoFindTextEP11tagFINDTEXT",
    "_ZN12CWQBSEReader15GetBitmapHandleEv",
};

#if defined(__i386__)
// On 32-bit x86 a member function receives its object in a register, and a plain function type
// would not pass it there. Elsewhere the object goes in like an ordinary first argument.
typedef void(__thiscall* Constructor)(void* self);
#else
typedef void (*Constructor)(void* self);
#endif

// Vtable pointer and the document pointer.
const size_t kReaderSize = 2 * sizeof(void*);

// Holds the DLL for one scope and frees it even when a failed ASSERT leaves the test early. get()
// is null if loading failed, so the tests check it first.
class Library {
 public:
  Library() : module_(LoadLibraryA("WQBSEDLL.dll")) {}
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

TEST(WQBSEExport, ClassIsExportedWhole) {
  Library lib;
  ASSERT_NE(lib.get(), nullptr);
  for (const char* name : kExports) EXPECT_NE(GetProcAddress(lib.get(), name), nullptr) << name;
}

TEST(WQBSEExport, ReaderMadeByTheExportedConstructor) {
  HovWriter w;
  uint16_t p1 = w.AddPage(210, 297, w.AddContent("n"));
  w.SetPageLists({{p1}});
  HovFile f(w.Build());

  for (int round = 0; round < 2; ++round) {  // GDI+ started again after the last reader
    Library lib;
    ASSERT_NE(lib.get(), nullptr);
    auto make = reinterpret_cast<Constructor>(GetProcAddress(lib.get(), "_ZN12CWQBSEReaderC1Ev"));
    ASSERT_NE(make, nullptr);
    // The memory must be at least as large as the DLL's class, because the constructor fills it in
    // place. It comes from operator new to match the delete below.
    void* memory = ::operator new(kReaderSize);
    make(memory);
    // The cast leaves the address unchanged, so it relies on the CReader part lying at the start
    // of the object.
    CReader* reader = static_cast<CReader*>(memory);
    EXPECT_STREQ(reader->GetClassNameA(), "CWQBSEReader");
    ASSERT_NE(reader->Open(f.path.c_str()), 0);
    EXPECT_EQ(reader->GetPageCount(), 1);
    ASSERT_NE(reader->GetPage(1), 0);
    // The size comes back with the page's own numbers, without scaling.
    tagSIZE size = reader->GetCurPageSize();
    EXPECT_EQ(size.cx, 210);
    EXPECT_EQ(size.cy, 297);
    // A new memory device context has just a one-pixel bitmap selected, so the point here is that
    // Draw returns.
    HDC dc = CreateCompatibleDC(nullptr);
    reader->Draw(nullptr, dc, 1);
    DeleteDC(dc);
    reader->Close();
    // Has to happen before lib leaves its scope, since the reader's code lives in the DLL.
    delete reader;
  }
}

}  // namespace
