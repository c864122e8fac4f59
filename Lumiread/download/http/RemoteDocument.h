// The remote document over HTTP (WinInet): one session, one connection and
// the open request, whose body is read in order. A range that does not
// start where the request stands gets a new request from that byte on, and
// so does the rest of a range whose answer ended early.
#pragma once

#include <windows.h>

#include <wininet.h>

#include <atomic>

#include "DocumentParts.h"
#include "Framework.h"
#include "LocalCopy.h"
#include "RemoteName.h"

class RemoteDocument : public download::RangeSource {
 public:
  // Bytes read at a time: between reads the stop flag is looked at.
  static const DWORD kChunkBytes = 64 * 1024;
  // An answer that ends before the bytes asked for (closed connection,
  // short body, shorter partial range) is asked again from the first byte
  // missing, after a pause that doubles from the first pause with each try
  // in a row that brought no byte; after kRetries of those the copy fails.
  static const int kRetries = 3;
  static const DWORD kFirstPauseMs = 250;

  // Copies go into `local`; `stop` ends a copy between chunks.
  RemoteDocument(LocalCopy& local, const std::atomic<bool>& stop) : local_(local), stop_(stop) {}
  RemoteDocument(const RemoteDocument&) = delete;
  RemoteDocument& operator=(const RemoteDocument&) = delete;
  ~RemoteDocument() override { Close(); }

  // Each step below is false on failure, with Error() telling why.
  bool OpenSession(const char* agent);
  // Connects to the server; connect, send and receive time out after
  // `timeout` milliseconds.
  bool ConnectServer(const download::UrlParts& url, DWORD timeout);
  // A new request whose body starts at byte `position` of the document
  // ("Range: bytes=P-" for P > 0, where the server answers 206 from P, or
  // 200 with the whole document, whose first P bytes are then skipped).
  bool OpenRequest(uint64_t position);
  // The document's length from the request from byte 0.
  bool QueryLength();
  uint64_t Length() const { return length_; }
  // The pause before the first new try, in milliseconds.
  void SetFirstPause(DWORD milliseconds) { firstPause_ = milliseconds; }

  // Fails once kRetries new tries in a row brought no byte, or on a
  // failure that asking again does not mend (a refused answer, a timeout,
  // the stop flag).
  bool Copy(uint64_t offset, uint64_t length, void* keep) override;

  // Closes the request, the connection and the session.
  void Close();
  const CString& Error() const { return error_; }

 private:
  // Reads `size` bytes of the request's body; false when fewer arrived
  // (`got` of them, whole bytes at their place).
  bool Read(void* data, DWORD size, DWORD* got);
  bool Skip(uint64_t bytes);
  bool CheckRange(uint64_t position);
  // Writes `size` bytes of buffer_ at `offset` of the local copy, and to
  // `*keep` when it is not null, advancing it.
  bool Keep(uint64_t offset, DWORD size, unsigned char** keep);
  // Waits `ms` milliseconds unless the stop flag is set first; false then.
  bool Pause(DWORD ms);
  void CloseRequest();
  template <typename... Args>
  bool Fail(const char* format, Args... args) {
    return Failed(false, format, args...);
  }
  // A failure after which the rest is asked for again: the answer ended,
  // or its connection broke other than by a timeout.
  template <typename... Args>
  bool EndedEarly(const char* format, Args... args) {
    return Failed(true, format, args...);
  }
  // Keeps the failure's text (printf's format) in error_, logs it and
  // records whether the rest may be asked for again; false.
  bool Failed(bool early, const char* format, ...);

  LocalCopy& local_;
  const std::atomic<bool>& stop_;
  download::UrlParts url_;
  HINTERNET session_ = nullptr, connection_ = nullptr, request_ = nullptr;
  uint64_t length_ = 0;
  // The document byte the request delivers next; kNowhere without one.
  static const uint64_t kNowhere = ~0ULL;
  uint64_t position_ = kNowhere;
  unsigned char buffer_[kChunkBytes];
  CString error_;
  bool early_ = false;  // the last failure was an answer that ended early
  DWORD firstPause_ = kFirstPauseMs;
};
