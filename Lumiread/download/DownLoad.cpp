#include "DownLoad.h"

#include <process.h>
#include <stdarg.h>
#include <stdio.h>

#include <atomic>
#include <mutex>
#include <string>

#include "DocumentParts.h"
#include "FailureText.h"
#include "LocalCopy.h"
#include "PageLoop.h"
#include "PageQueue.h"
#include "RemoteDocument.h"
#include "StateFile.h"
#include "Tracewell.h"
#include "resource.h"

// What the user-interface thread and the worker share. The worker holds
// it until it ends, so that a worker still blocked in a read after the
// document closed finds everything it uses.
struct DownloadJob {
  DownloadJob() : remote(cache, stop) {}

  std::atomic<bool> stop{false};  // looked at between chunks and pages
  download::PageQueue queue;
  LocalCopy cache;
  RemoteDocument remote;  // used by the worker alone once it runs
  StateFile state;
  download::DocumentTables tables;
  mutable std::mutex failureLock;
  CString failure;  // the first page that failed, and why; empty before
};

namespace {

const char kHeaderKey[] = "FileHeader";

bool DownloadPage(DownloadJob& job, int page) {
  DWORD start = ::GetTickCount();
  if (!download::CopyPageParts(job.remote, job.tables, page - 1) || !job.cache.Flush())
    return false;
  g_debug("PageIndex=%d,time=%d\n", page, static_cast<int>(::GetTickCount() - start));
  return true;
}

// Logs a page that could not be fetched; the first one is kept for the
// viewer.
void NoteFailure(DownloadJob& job, int page) {
  CString text;
  text.Format("Failed to download page %d: %s", page, static_cast<const char*>(job.remote.Error()));
  g_debug("%s\n", static_cast<const char*>(text));
  std::lock_guard<std::mutex> hold(job.failureLock);
  if (job.failure.IsEmpty()) job.failure = text;
}

unsigned __stdcall DownloadLoop(void* param) {
  std::unique_ptr<std::shared_ptr<DownloadJob>> hold(
      static_cast<std::shared_ptr<DownloadJob>*>(param));
  DownloadJob& job = **hold;
  download::ServePages(job.queue, job.stop, job.state, [&job](int page) {
    if (DownloadPage(job, page)) return true;
    if (!job.stop) NoteFailure(job, page);
    return false;
  });
  job.remote.Close();  // handles are closed by the thread that reads through them
  return 0;
}

}  // namespace

CDownLoad::~CDownLoad() { Disconnect(); }

int CDownLoad::Refuse(const char* format, ...) {
  va_list args;
  va_start(args, format);
  m_strError = LogFailure(format, args).c_str();
  va_end(args);
  return 0;
}

int CDownLoad::OpenShortcut(const char* path) {
  Disconnect();
  m_nDownloadMode = 1;
  // A relative name would be looked for in the system folder.
  char full[MAX_PATH];
  if (!::GetFullPathNameA(path, sizeof full, full, nullptr)) return Refuse("Cannot read %s", path);
  char url[INTERNET_MAX_URL_LENGTH] = {}, docType[64] = {};
  ::GetPrivateProfileStringA("TARGET", "URL", "", url, sizeof url, full);
  ::GetPrivateProfileStringA("TARGET", "DOCTYPE", "", docType, sizeof docType, full);
  m_strURL = url;
  m_strDocType = docType;
  if (m_strURL.IsEmpty()) return Refuse("The shortcut %s names no URL", full);
  if (!download::IsSupportedDocType(docType))
    return Refuse("The shortcut %s names no WQB or TZ document (DOCTYPE \"%s\")", full, docType);
  return Connect();
}

int CDownLoad::Connect() {
  if (!download::ParseUrl(m_strURL.str(), &m_Url) &&
      !download::ParseUrl("http://" + m_strURL.str(), &m_Url))
    return Refuse("Failed to parse the URL: %s\n", static_cast<const char*>(m_strURL));
  if (!CheckCacheName()) return 0;
  m_pJob = std::make_shared<DownloadJob>();
  DownloadJob& job = *m_pJob;
  job.state.SetCachePath(m_strCachePath);
  if (m_dwRetryPause) job.remote.SetFirstPause(m_dwRetryPause);
  if (!job.remote.OpenSession(AfxGetAppName()) || !job.remote.ConnectServer(m_Url, m_dwTimeout)) {
    m_strError = job.remote.Error();
    return 0;
  }
  // The request's own failure goes to the log.
  if (!job.remote.OpenRequest(0)) return Refuse("Not open request!");
  if (!job.remote.QueryLength()) {
    m_strError = job.remote.Error();
    return 0;
  }
  if (!OpenCacheFile()) return 0;
  return DownloadHeader();
}

// The local copy is named after the remote file, and must stay inside the
// cache folder and be a document the reader opens as the shortcut says.
int CDownLoad::CheckCacheName() {
  std::string name = download::RemoteFileName(m_Url.object);
  m_strFileName = name.c_str();
  const char* url = m_strURL;
  if (!download::IsSafeCacheName(name))
    return Refuse("The URL %s names no file that can be kept in the cache folder", url);
  download::DocKind kind = download::KindOfName(name);
  if (kind == download::DocKind::kUnknown)
    return Refuse("The URL %s names no WQB or TZ document", url);
  if (kind != download::KindOfDocType(m_strDocType.str()))
    return Refuse("The document type %s does not match the file %s",
                  static_cast<const char*>(m_strDocType), name.c_str());
  m_Kind = kind;
  m_strCachePath = m_strCacheFolder + m_strFileName;
  return 1;
}

BOOL CDownLoad::AskReplace(const char* path) {
  CString text;
  AfxFormatString1(text, IDS_ASK_REPLACE, path);
  return AfxMessageBox(text, MB_YESNO) == IDYES;
}

int CDownLoad::OpenCacheFile() {
  DownloadJob& job = *m_pJob;
  const char* path = m_strCachePath;
  ::CreateDirectoryA(m_strCacheFolder, nullptr);  // the cache folder may be missing
  if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || AskReplace(path)) {
    if (!job.cache.Create(path, job.remote.Length()))
      return Refuse("Failed in open file for write, Error:%d", ::GetLastError());
    // Only now that the new copy exists does the old record go.
    job.state.DeleteStateFile();
    return 1;
  }
  if (!job.cache.Open(path))
    return Refuse("Failed in open file for write, Error:%d", ::GetLastError());
  if (job.cache.Length() != job.remote.Length())
    return Refuse(
        "The cached copy %s does not have the length of the remote document; open the "
        "shortcut again and replace it",
        path);
  return 1;
}

int CDownLoad::DownloadHeader() {
  DownloadJob& job = *m_pJob;
  if (job.state.ReadStateValue(kHeaderKey) == 1) {
    if (!LoadHeaderFromCache()) return 0;
  } else {
    std::string reason;
    if (!download::CopyHeaderParts(job.remote, m_Kind == download::DocKind::kTz,
                                   job.remote.Length(), &job.tables, &reason))
      return Refuse("Failed to download the header of %s: %s",
                    static_cast<const char*>(m_strFileName),
                    reason.empty() ? static_cast<const char*>(job.remote.Error()) : reason.c_str());
    if (!job.cache.Flush())
      return Refuse("Failed in write to the cache file, Error:%d", ::GetLastError());
    job.state.WriteStateValue(kHeaderKey, 1);
  }
  job.queue.Reset(static_cast<int>(job.tables.header.pageCount));
  return StartDownloadThread();
}

int CDownLoad::LoadHeaderFromCache() {
  DownloadJob& job = *m_pJob;
  LocalSource local(job.cache);
  std::string reason;
  if (!download::CopyHeaderParts(local, m_Kind == download::DocKind::kTz, job.cache.Length(),
                                 &job.tables, &reason))
    return Refuse("The cached header of %s cannot be read: %s",
                  static_cast<const char*>(m_strCachePath),
                  reason.empty() ? "read error" : reason.c_str());
  return 1;
}

int CDownLoad::StartDownloadThread() {
  auto* hold = new std::shared_ptr<DownloadJob>(m_pJob);
  unsigned id = 0;
  m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, DownloadLoop, hold, 0, &id));
  if (m_hThread) return 1;
  delete hold;
  return Refuse("Failed to create download thread, mission is aborting!\n");
}

int CDownLoad::IsPageReady(int page, int request) {
  if (m_nDownloadMode == 0) return 1;
  return m_pJob && m_pJob->queue.IsReady(page, request != 0) ? 1 : 0;
}

BOOL CDownLoad::HasFailed(CString* text) const {
  if (!m_pJob) return FALSE;
  std::lock_guard<std::mutex> hold(m_pJob->failureLock);
  if (m_pJob->failure.IsEmpty()) return FALSE;
  *text = m_pJob->failure;
  return TRUE;
}

bool CDownLoad::WorkerEnded() const {
  return !m_pJob || !m_hThread || ::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0;
}

BOOL CDownLoad::IsPageLost(int page) {
  if (m_nDownloadMode == 0) return FALSE;
  // Asked before the flags: a page that arrived just before the worker
  // ended is not taken for lost.
  bool ended = WorkerEnded();
  if (IsPageReady(page, 0)) return FALSE;
  return ended || m_pJob->queue.IsFailed(page);
}

std::vector<int> CDownLoad::GetLostPages() {
  std::vector<int> lost;
  if (m_nDownloadMode == 0 || !m_pJob) return lost;
  bool ended = WorkerEnded();
  download::PageQueue& queue = m_pJob->queue;
  for (int page = 1, count = queue.PageCount(); page <= count; ++page) {
    if (!queue.IsReady(page, false) && (ended || queue.IsFailed(page))) lost.push_back(page);
  }
  return lost;
}

void CDownLoad::Disconnect() {
  if (m_pJob) m_pJob->stop = true;
  if (m_hThread) {
    if (::WaitForSingleObject(m_hThread, kStopWaitMs) != WAIT_OBJECT_0)
      g_debug("The download worker is still reading; it ends on its own\n");
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  m_pJob.reset();
}
