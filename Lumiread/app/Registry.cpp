/*
 * Reads and writes registry values below a current key that is remembered as a path, not as an
 * open handle. SetKey checks that the key can be opened and stores its path; the value functions
 * then open it anew with the rights they need and close it before they return. Without a current
 * key they fail or return the default. Fonts and doubles are stored as binary values through
 * ReadBinary and WriteBinary. Most calls leave their Windows error code in m_nLastError.
 */
#include "Registry.h"

#include <string.h>

namespace {
// Bytes of the head of a logical font that are stored.
const DWORD kFontHeadSize = 60;
}  // namespace

CRegistry::CRegistry()
    : m_nLastError(ERROR_SUCCESS), m_hRootKey(HKEY_CURRENT_USER), m_bLazyWrite(TRUE) {}

CRegistry::~CRegistry() { Close(); }

// No handle is held between calls, so closing only restores the state set by the constructor.
BOOL CRegistry::Close() {
  m_strCurrentPath.Empty();
  m_hRootKey = HKEY_CURRENT_USER;
  m_bLazyWrite = TRUE;
  return TRUE;
}

BOOL CRegistry::SetRootKey(HKEY root) {
  if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE &&
      root != HKEY_USERS)
    return FALSE;
  // The current path is kept and from now on applies below the new root.
  m_hRootKey = root;
  return TRUE;
}

// Makes a key current, its path counted from the root key. A leading backslash is refused. An
// empty path clears the current key, after which Open returns null. On failure the former key
// stays current.
BOOL CRegistry::SetKey(const char* key, BOOL create) {
  if (!key || key[0] == '\\') return FALSE;
  if (!key[0]) {
    m_strCurrentPath.Empty();
    return TRUE;
  }
  HKEY handle = nullptr;
  if (create) {
    m_nLastError = ::RegCreateKeyExA(m_hRootKey, key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &handle, nullptr);
  } else {
    m_nLastError = ::RegOpenKeyExA(m_hRootKey, key, 0, KEY_ALL_ACCESS, &handle);
  }
  if (m_nLastError == ERROR_ACCESS_DENIED) {
    // No right to write here: an existing key can still be read.
    m_nLastError = ::RegOpenKeyExA(m_hRootKey, key, 0, KEY_READ, &handle);
    if (m_nLastError != ERROR_SUCCESS) return FALSE;
    // The key becomes current although only reading is allowed; later writes then fail when Open
    // asks for write access.
    m_strCurrentPath = key;
    ::RegCloseKey(handle);
    return TRUE;
  }
  if (m_nLastError != ERROR_SUCCESS) return FALSE;
  m_strCurrentPath = key;
  CloseKey(handle, true);
  return TRUE;
}

HKEY CRegistry::Open(REGSAM access) {
  // Without this test an empty path would open the root key itself. m_nLastError is not changed in
  // this case.
  if (m_strCurrentPath.IsEmpty()) return nullptr;
  HKEY key = nullptr;
  m_nLastError = ::RegOpenKeyExA(m_hRootKey, m_strCurrentPath, 0, access, &key);
  return m_nLastError == ERROR_SUCCESS ? key : nullptr;
}

void CRegistry::CloseKey(HKEY key, bool changed) {
  // Flushing forces the change to disk at once and is slow, so it happens only with lazy writing
  // off. Otherwise Windows writes it out later.
  if (changed && !m_bLazyWrite) ::RegFlushKey(key);
  ::RegCloseKey(key);
}

DWORD CRegistry::GetDataType(const char* value) {
  HKEY key = Open(KEY_QUERY_VALUE);
  if (!key) return REG_NONE;
  DWORD type = REG_NONE;
  // With no buffer and no size the call reports only the type.
  m_nLastError = ::RegQueryValueExA(key, value, nullptr, &type, nullptr, nullptr);
  ::RegCloseKey(key);
  // REG_NONE can thus mean a missing value as well as one stored with that type.
  return m_nLastError == ERROR_SUCCESS ? type : REG_NONE;
}

DWORD CRegistry::GetDataSize(const char* value) {
  HKEY key = Open(KEY_QUERY_VALUE);
  if (!key) return 0;
  // Counted in bytes; for a string this includes the terminator if one was stored.
  DWORD size = 0;
  m_nLastError = ::RegQueryValueExA(key, value, nullptr, nullptr, nullptr, &size);
  ::RegCloseKey(key);
  return m_nLastError == ERROR_SUCCESS ? size : 0;
}

BOOL CRegistry::ValueExists(const char* value) {
  HKEY key = Open(KEY_QUERY_VALUE);
  if (!key) return FALSE;
  m_nLastError = ::RegQueryValueExA(key, value, nullptr, nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  return m_nLastError == ERROR_SUCCESS;
}

BOOL CRegistry::KeyExists(const char* key, HKEY root) {
  HKEY handle = nullptr;
  // Without a root the current one is used. TRUE means that the key could be opened with full
  // access. The error code is not kept, so m_nLastError still describes an earlier call.
  if (::RegOpenKeyExA(root ? root : m_hRootKey, key, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
    return FALSE;
  ::RegCloseKey(handle);
  return TRUE;
}

// The new key also becomes the current one.
BOOL CRegistry::CreateKey(const char* key) { return SetKey(key, TRUE); }

BOOL CRegistry::DeleteKey(const char* key) {
  if (!KeyExists(key)) return FALSE;
  // The path counts from the root, not from the current key. Windows refuses to delete a key that
  // still has subkeys.
  m_nLastError = ::RegDeleteKeyA(m_hRootKey, key);
  return m_nLastError == ERROR_SUCCESS;
}

BOOL CRegistry::DeleteValue(const char* value) {
  HKEY key = Open(KEY_SET_VALUE);
  if (!key) return FALSE;
  m_nLastError = ::RegDeleteValueA(key, value);
  CloseKey(key, true);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegistry::GetSubKeyCount() {
  HKEY key = Open(KEY_READ);
  if (!key) return 0;
  // Stays 0 if the query fails, so an error and a key without subkeys look the same.
  DWORD keys = 0;
  ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  return static_cast<int>(keys);
}

int CRegistry::GetValueCount() {
  HKEY key = Open(KEY_READ);
  if (!key) return 0;
  DWORD values = 0;
  ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  return static_cast<int>(values);
}

CString CRegistry::ReadString(const char* value, const char* defaultValue) {
  if (m_strCurrentPath.IsEmpty()) return CString(defaultValue);
  DWORD type = GetDataType(value);
  // Text with environment variables is accepted but returned as stored, not expanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return CString(defaultValue);
  HKEY key = Open(KEY_READ);
  if (!key) return CString(defaultValue);
  char buffer[256];
  // One byte less than the buffer, which leaves room for the NUL set below. A text of 254
  // characters with its terminator just fits; a longer one fails with ERROR_MORE_DATA and gives
  // the default.
  DWORD size = 255;
  m_nLastError =
      ::RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  ::RegCloseKey(key);
  if (m_nLastError != ERROR_SUCCESS || size > 255) return CString(defaultValue);
  buffer[size] = 0;  // the stored text need not carry its terminator
  return CString(buffer);
}

DWORD CRegistry::ReadDword(const char* value, DWORD defaultValue) {
  HKEY key = Open(KEY_READ);
  if (!key) return defaultValue;
  DWORD data = 0, type = 0, size = sizeof(data);
  m_nLastError =
      ::RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
  ::RegCloseKey(key);
  // A value of another type or length counts as missing, so a string under this name gives the
  // default.
  return m_nLastError == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(data) ? data
                                                                                    : defaultValue;
}

BOOL CRegistry::ReadBinary(const char* value, void* data, DWORD size) {
  HKEY key = Open(KEY_READ);
  if (!key) return FALSE;
  DWORD type = 0, stored = 0;
  m_nLastError = ::RegQueryValueExA(key, value, nullptr, &type, nullptr, &stored);
  // The size must match exactly, since the caller's buffer holds a fixed structure. The first
  // query only measures, and on a mismatch nothing is written to data. FALSE can then go with
  // ERROR_SUCCESS in m_nLastError.
  bool ok = m_nLastError == ERROR_SUCCESS && type == REG_BINARY && stored == size;
  if (ok) {
    m_nLastError =
        ::RegQueryValueExA(key, value, nullptr, &type, static_cast<BYTE*>(data), &stored);
    ok = m_nLastError == ERROR_SUCCESS;
  }
  ::RegCloseKey(key);
  return ok;
}

double CRegistry::ReadDouble(const char* value, double defaultValue) {
  double data = 0;
  // ReadBinary accepts only a value of exactly 8 bytes here.
  return ReadBinary(value, &data, sizeof(data)) ? data : defaultValue;
}

BOOL CRegistry::ReadFont(const char* value, CFont* font) {
  LOGFONTA lf = {};
  // The 60 bytes are five LONGs, eight single bytes and the 32 characters of the face name: 20 + 8
  // + 32.
  if (!font || !ReadBinary(value, &lf, kFontHeadSize)) return FALSE;
  // The stored name may lack its NUL, which CreateFontIndirect relies on.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return font->CreateFontIndirect(&lf);
}

BOOL CRegistry::WriteString(const char* value, const char* text) {
  HKEY key = Open(KEY_WRITE);
  if (!key || !text) {
    // The key may have been opened when only the text is missing, so it has to be closed here.
    if (key) ::RegCloseKey(key);
    return FALSE;
  }
  // The size includes the terminator: abc is stored as 4 bytes.
  m_nLastError = ::RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  static_cast<DWORD>(strlen(text) + 1));
  CloseKey(key, true);
  return m_nLastError == ERROR_SUCCESS;
}

BOOL CRegistry::WriteDword(const char* value, DWORD data) {
  HKEY key = Open(KEY_WRITE);
  if (!key) return FALSE;
  m_nLastError = ::RegSetValueExA(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                  sizeof(data));
  CloseKey(key, true);
  return m_nLastError == ERROR_SUCCESS;
}

BOOL CRegistry::WriteBinary(const char* value, const void* data, DWORD size) {
  HKEY key = Open(KEY_WRITE);
  if (!key) return FALSE;
  m_nLastError = ::RegSetValueExA(key, value, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
  CloseKey(key, true);
  return m_nLastError == ERROR_SUCCESS;
}

BOOL CRegistry::WriteDouble(const char* value, double data) {
  return WriteBinary(value, &data, sizeof(data));
}

BOOL CRegistry::WriteFont(const char* value, CFont* font) {
  LOGFONTA lf = {};
  // A font object without a GDI font has no description to store, so nothing is written for it.
  if (!font || !font->m_hObject || !::GetObjectA(font->m_hObject, sizeof(lf), &lf)) return FALSE;
  return WriteBinary(value, &lf, kFontHeadSize);
}
