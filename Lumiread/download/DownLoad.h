// The downloader of a HOZ shortcut: reads the shortcut, connects to the
// server, makes the local copy of the remote WQB or TZ document in the
// cache folder with its header parts, and fetches its pages on a worker
// thread, front of the queue first, while the viewer reads the copy.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Framework.h"
#include "RemoteName.h"

struct DownloadJob;

class CDownLoad {
 public:
  // How long closing waits for the worker, in milliseconds; a worker still
  // blocked in a read then ends on its own when the read times out.
  static const DWORD kStopWaitMs = 2000;
  // Connect, send and receive timeout of the connection, in milliseconds.
  static const DWORD kDefaultTimeoutMs = 30000;

  CDownLoad() = default;
  CDownLoad(const CDownLoad&) = delete;
  CDownLoad& operator=(const CDownLoad&) = delete;
  virtual ~CDownLoad();

  // The folder the local copies go into, with its last backslash; made
  // when missing.
  void SetCacheFolder(const char* folder) { m_strCacheFolder = folder; }
  void SetTimeout(DWORD milliseconds) { m_dwTimeout = milliseconds; }
  // The pause before asking again for the rest of an answer that ended
  // early, in milliseconds; it doubles with each try that brings nothing.
  void SetRetryPause(DWORD milliseconds) { m_dwRetryPause = milliseconds; }

  // Reads the shortcut, connects and makes the local copy with the header
  // parts; nonzero when the copy can be opened, else GetErrorText says why.
  int OpenShortcut(const char* path);
  const CString& GetCachePath() const { return m_strCachePath; }
  const CString& GetErrorText() const { return m_strError; }
  // 1 when the page (from 1) may be shown: always without a download.
  // With `request`, a page that is not ready goes to the front of the queue.
  int IsPageReady(int page, int request);
  // True once a page could not be fetched (the worker goes on with the
  // others); `text` then says which page failed first and why.
  BOOL HasFailed(CString* text) const;
  // True when the page (from 1) has not arrived and never will: its fetch
  // failed, or the worker ended (or never ran) before it. Never for a page
  // that is ready, nor without a download.
  BOOL IsPageLost(int page);
  // The pages (from 1) for which IsPageLost holds, in order.
  std::vector<int> GetLostPages();
  // Ends the download: stops the worker and waits for it (kStopWaitMs at
  // most), and lets go of the connection and the local copy.
  void Disconnect();

 protected:
  // Asks whether an existing local copy is to be replaced.
  virtual BOOL AskReplace(const char* path);

 private:
  int Connect();
  int CheckCacheName();
  int OpenCacheFile();
  int DownloadHeader();
  int LoadHeaderFromCache();
  int StartDownloadThread();
  int Refuse(const char* format, ...);
  // True once the worker has ended, or when it never ran.
  bool WorkerEnded() const;

  CString m_strError;
  int m_nDownloadMode = 0;  // 0 until a shortcut is opened: every page is ready
  CString m_strCacheFolder, m_strURL, m_strDocType, m_strCachePath, m_strFileName;
  download::UrlParts m_Url;
  download::DocKind m_Kind = download::DocKind::kWqb;
  DWORD m_dwTimeout = kDefaultTimeoutMs;
  DWORD m_dwRetryPause = 0;  // 0: the downloader's own
  HANDLE m_hThread = nullptr;
  // Shared with the worker, which keeps it alive until it ends.
  std::shared_ptr<DownloadJob> m_pJob;
};
