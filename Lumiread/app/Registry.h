// Typed access to registry values under a root key and a current key path;
// every call opens and closes the key itself.
#pragma once

#include "Framework.h"

class CRegistry {
 public:
  CRegistry();
  ~CRegistry();

  // The four predefined roots are accepted; anything else is refused.
  BOOL SetRootKey(HKEY root);
  // Makes key (below the root, no leading backslash) current; with create
  // set it is created when missing. Under a root where the key cannot be
  // opened for writing, an existing key is made current for reading.
  BOOL SetKey(const char* key, BOOL create);
  // Empties the current path and restores the construction defaults.
  BOOL Close();

  DWORD GetDataType(const char* value);
  DWORD GetDataSize(const char* value);
  BOOL ValueExists(const char* value);
  BOOL KeyExists(const char* key, HKEY root = nullptr);
  BOOL CreateKey(const char* key);
  BOOL DeleteKey(const char* key);
  BOOL DeleteValue(const char* value);
  int GetSubKeyCount();
  int GetValueCount();

  // Text of a REG_SZ or REG_EXPAND_SZ value (not expanded) of at most 254
  // characters; the default otherwise.
  CString ReadString(const char* value, const char* defaultValue);
  DWORD ReadDword(const char* value, DWORD defaultValue);
  // REG_BINARY of exactly size bytes into data; FALSE (data untouched) else.
  BOOL ReadBinary(const char* value, void* data, DWORD size);
  double ReadDouble(const char* value, double defaultValue);
  BOOL ReadFont(const char* value, CFont* font);

  BOOL WriteString(const char* value, const char* text);
  BOOL WriteDword(const char* value, DWORD data);
  BOOL WriteBinary(const char* value, const void* data, DWORD size);
  BOOL WriteDouble(const char* value, double data);
  BOOL WriteFont(const char* value, CFont* font);

  LONG GetLastResult() const { return m_nLastError; }
  HKEY GetRootKey() const { return m_hRootKey; }
  const CString& GetCurrentPath() const { return m_strCurrentPath; }
  BOOL GetLazyWrite() const { return m_bLazyWrite; }
  void SetLazyWrite(BOOL lazy) { m_bLazyWrite = lazy; }

 private:
  // Opens the current key; NULL (last result recorded) on failure.
  HKEY Open(REGSAM access);
  void CloseKey(HKEY key, bool changed);

  LONG m_nLastError;
  HKEY m_hRootKey;
  BOOL m_bLazyWrite;
  CString m_strCurrentPath;
};
