/*
 * Copies byte ranges of an HTTP document into the local copy, reading one request's body in order
 * for as long as the ranges follow each other. The session comes first, then the connection, then
 * a request from byte 0, whose length answer sets the bound that Copy checks ranges against. Copy
 * drives the rest: it opens a request where the current one does not stand, reads a chunk, writes
 * it, and decides from the last failure's early flag whether to ask again.
 */
#include "RemoteDocument.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "FailureText.h"
#include "HttpFields.h"
#include "Tracewell.h"

namespace {

// A silent server is not asked again: each try would wait the timeout.
bool IsTimeout(DWORD error) { return error == ERROR_INTERNET_TIMEOUT || error == WSAETIMEDOUT; }

}  // namespace

// Returning false lets callers report and leave in one statement. The flag is overwritten by each
// failure, so Copy judges only the latest one.
bool RemoteDocument::Failed(bool early, const char* format, ...) {
  va_list args;
  va_start(args, format);
  error_ = LogFailure(format, args).c_str();
  va_end(args);
  early_ = early;
  return false;
}

bool RemoteDocument::OpenSession(const char* agent) {
  session_ = ::InternetOpenA(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session_) return Fail("Failed in call to InternetOpen, Error:%d", ::GetLastError());
  return true;
}

// Needs the session from OpenSession. The address is kept because later requests take their path
// and their secure flag from it.
bool RemoteDocument::ConnectServer(const download::UrlParts& url, DWORD timeout) {
  url_ = url;
  connection_ = ::InternetConnectA(session_, url.server.c_str(), url.port, nullptr, nullptr,
                                   INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection_) return Fail("Failed in call to InternetConnect, Error:%d", ::GetLastError());
  // Only the connection's timeouts reach its requests.
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    ::InternetSetOptionA(connection_, option, &timeout, sizeof timeout);
  return true;
}

bool RemoteDocument::OpenRequest(uint64_t position) {
  // The connection carries on, but the old request goes first, so position_ reads kNowhere if any
  // step below fails.
  CloseRequest();
  const char* accept[] = {"*/*", nullptr};
  // The viewer keeps its own copy: nothing goes into the system's cache,
  // and no cached answer stands in for the server's.
  DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_AUTO_REDIRECT |
                INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                (url_.secure ? INTERNET_FLAG_SECURE : 0);
  request_ = ::HttpOpenRequestA(connection_, "GET", url_.object.c_str(), nullptr, nullptr, accept,
                                flags, 0);
  if (!request_) return Fail("Failed in call to HttpOpenRequest, Error:%d", ::GetLastError());
  char range[64];
  snprintf(range, sizeof range, "Range: bytes=%llu-\r\n",
           static_cast<unsigned long long>(position));
  // From byte 0 no Range header is sent; otherwise the length -1 makes WinInet measure the
  // zero-terminated header itself.
  if (!::HttpSendRequestA(request_, position ? range : nullptr,
                          position ? static_cast<DWORD>(-1) : 0, nullptr, 0)) {
    // The error code is read before CloseRequest, whose own system call could replace it.
    DWORD error = ::GetLastError();
    CloseRequest();
    // Only a request for a later part counts as ended early here; a failed send from byte 0 is
    // final, as is a timeout.
    if (position > 0 && !IsTimeout(error))
      return EndedEarly("Failed in call to HttpSendRequest, Error:%d", error);
    return Fail("Failed in call to HttpSendRequest, Error:%d", error);
  }
  DWORD status = 0, size = sizeof status;
  if (!::HttpQueryInfoA(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr)) {
    DWORD error = ::GetLastError();
    CloseRequest();
    return Fail("Failed in call to HttpQueryInfo for HTTP query status code, Error:%d", error);
  }
  if (position == 0 || status == 200) {
    if (status != 200) {
      CloseRequest();
      return Fail("Failed to retrieve a HTTP 200 status, Status Code:%d", status);
    }
    // The body starts at byte 0, and Skip moves position_ forward as it reads. For position 100000
    // it discards 65536 bytes, then 34464, leaving the request at the byte asked for.
    position_ = 0;
    return Skip(position);  // a server that ignores the range sends it all
  }
  if (status != 206) {
    CloseRequest();
    return Fail("Failed to retrieve a HTTP 206 status, Status Code:%d", status);
  }
  if (!CheckRange(position)) return false;
  position_ = position;
  return true;
}

// A partial answer must start at the byte asked for, in a document of the
// same length.
bool RemoteDocument::CheckRange(uint64_t position) {
  char text[128] = {};
  // One byte less than the zeroed buffer is offered, so the text stays terminated.
  DWORD size = sizeof text - 1;
  if (!::HttpQueryInfoA(request_, HTTP_QUERY_CONTENT_RANGE, text, &size, nullptr)) text[0] = 0;
  if (download::RangeStartsAt(text, position, length_)) return true;
  CloseRequest();
  return Fail("The server answered the range from byte %llu with \"%s\"",
              static_cast<unsigned long long>(position), text);
}

// Reads the answer of the open request, so it belongs right after OpenRequest(0); length_ changes
// only when the value parses.
bool RemoteDocument::QueryLength() {
  char text[33] = {};
  DWORD size = sizeof text - 1;
  uint64_t length = 0;
  if (!::HttpQueryInfoA(request_, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr) ||
      !download::ParseDecimal(text, &length))
    return Fail("无法得到文件长度!");
  length_ = length;
  return true;
}

// Works in chunks of at most 65536 bytes: a range of 150000 is read as 65536, 65536 and 18928.
// Bytes that arrived before a failure are kept, and offset and length move past them, so a new
// request asks only for what is missing. A zero length inside the document succeeds without a
// request.
bool RemoteDocument::Copy(uint64_t offset, uint64_t length, void* keep) {
  if (!wqb::InsideFile(offset, length, length_))
    return Fail("Bytes %llu to %llu lie outside the document",
                static_cast<unsigned long long>(offset),
                static_cast<unsigned long long>(offset + length));
  auto* out = static_cast<unsigned char*>(keep);
  int idle = 0;  // tries in a row that brought no byte
  while (length > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(length, kChunkBytes)), got = 0;
    // A request already standing at offset is read on. If opening fails, got stays 0, so bytes
    // discarded by Skip do not count as progress.
    bool whole = (position_ == offset || OpenRequest(offset)) && Read(buffer_, chunk, &got);
    if (got > 0) {
      if (!Keep(offset, got, &out)) return false;
      offset += got;
      length -= got;
      idle = 0;
    }
    if (whole) continue;
    // With the default first pause the waits are 250, 500 and 1000 ms; the fourth failure in a row
    // without a byte ends the copy. Any byte received starts the count over.
    if (!early_ || idle == kRetries) return false;
    DWORD pause = firstPause_ << idle++;
    g_debug("Asking again from byte %llu in %u ms\n", static_cast<unsigned long long>(offset),
            static_cast<unsigned>(pause));
    if (!Pause(pause)) return Fail("The download was stopped");
  }
  return true;
}

// The file is written first, so the caller's memory receives only bytes that WriteAt accepted.
bool RemoteDocument::Keep(uint64_t offset, DWORD size, unsigned char** keep) {
  if (!local_.WriteAt(offset, buffer_, size))
    return Fail("Failed in write to the cache file, Error:%d", ::GetLastError());
  if (*keep) {
    memcpy(*keep, buffer_, size);
    *keep += size;
  }
  return true;
}

// Sleeps in steps of at most 50 ms, so a stop is noticed soon even during a long pause.
bool RemoteDocument::Pause(DWORD ms) {
  const DWORD kStep = 50;
  for (DWORD waited = 0; waited < ms && !stop_; waited += kStep)
    ::Sleep(std::min(kStep, ms - waited));
  return !stop_;
}

// InternetReadFile may deliver less than asked, so parts are gathered until size is reached. On
// every failure the request is closed and got still tells how many bytes at the start of data are
// good.
bool RemoteDocument::Read(void* data, DWORD size, DWORD* got) {
  auto* out = static_cast<unsigned char*>(data);
  for (*got = 0; *got < size;) {
    if (stop_) {
      CloseRequest();
      return Fail("The download was stopped");
    }
    DWORD part = 0;
    if (!::InternetReadFile(request_, out + *got, size - *got, &part)) {
      DWORD error = ::GetLastError();
      CloseRequest();
      if (IsTimeout(error)) return Fail("Failed in call to InternetReadFile, Error:%d", error);
      return EndedEarly("Failed in call to InternetReadFile, Error:%d", error);
    }
    if (part == 0) {
      // Saved for the message, because CloseRequest resets position_.
      unsigned long long at = position_;
      CloseRequest();
      return EndedEarly("The server ended the document at byte %llu", at);
    }
    *got += part;
    position_ += part;
  }
  return true;
}

// The discarded bytes pass through buffer_, which is free because Copy writes out a chunk before
// it opens another request.
bool RemoteDocument::Skip(uint64_t bytes) {
  while (bytes > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(bytes, kChunkBytes)), got = 0;
    if (!Read(buffer_, chunk, &got)) return false;
    // Read succeeds only with the full chunk, so chunk equals got here.
    bytes -= chunk;
  }
  return true;
}

void RemoteDocument::CloseRequest() {
  if (request_) ::InternetCloseHandle(request_);
  request_ = nullptr;
  // kNowhere matches no offset inside a document, so the next Copy opens a new request.
  position_ = kNowhere;
}

// Handles go in the reverse order of opening, and nulling them makes a second call, such as the
// destructor's, harmless.
void RemoteDocument::Close() {
  CloseRequest();
  if (connection_) ::InternetCloseHandle(connection_);
  if (session_) ::InternetCloseHandle(session_);
  connection_ = session_ = nullptr;
}
