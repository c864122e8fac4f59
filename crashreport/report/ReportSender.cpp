/*
 * Resolves a host name to an IPv4 address, connects with a time limit and writes one block of
 * bytes. SendReport brackets the work with Winsock start and cleanup, and SendTo owns the socket
 * and closes it whether or not the connect succeeded. A true result means that Winsock accepted
 * all the bytes, not that the server has read them.
 */
#include "ReportSender.h"

#include <winsock2.h>
#include <string.h>

namespace faultpost {

namespace {

// A connect that gives up after timeoutMs; the socket is blocking again
// afterwards.
bool ConnectWithin(SOCKET s, const sockaddr_in& addr, unsigned long timeoutMs) {
  u_long nonBlocking = 1;
  if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) return false;
  bool connected = connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  // WSAEWOULDBLOCK means the connect is still under way; any other error is final.
  if (!connected && WSAGetLastError() == WSAEWOULDBLOCK) {
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    // Winsock reports a failed connect in the exception set, so without it a refusal would wait
    // out the whole timeout.
    FD_SET(s, &failed);
    // Whole seconds and the rest in microseconds: 1500 ms becomes 1 and 500000.
    timeval wait = {static_cast<long>(timeoutMs / 1000),
                    static_cast<long>(timeoutMs % 1000 * 1000)};
    int error = 0;
    int length = sizeof(error);
    connected =
        select(0, nullptr, &writable, &failed, &wait) > 0 && FD_ISSET(s, &writable) &&
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 &&
        error == 0;
  }
  u_long blocking = 0;
  return connected && ioctlsocket(s, FIONBIO, &blocking) == 0;
}

// Sends until every byte is out; stops at the first call that sends
// nothing or fails.
bool SendAll(SOCKET s, const char* data, size_t size) {
  while (size > 0) {
    // send may take fewer bytes than offered, so the loop advances by its result. If each chunk
    // goes out whole, 150000 bytes leave as 65536, 65536 and 18928.
    int chunk = size > 65536 ? 65536 : static_cast<int>(size);
    int sent = send(s, data, chunk, 0);
    if (sent <= 0) return false;
    data += sent;
    size -= sent;
  }
  return true;
}

bool SendTo(const char* host, unsigned short port, const void* data, size_t size) {
  hostent* entry = gethostbyname(host);
  if (!entry || entry->h_addrtype != AF_INET || entry->h_length != 4 || !entry->h_addr_list[0])
    return false;
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  // The host entry belongs to Winsock, so the address is copied out and nothing is freed.
  memcpy(&addr.sin_addr, entry->h_addr_list[0], sizeof(addr.sin_addr));
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return false;
  bool sent = false;
  if (ConnectWithin(s, addr, kConnectTimeoutMs)) {
    DWORD timeout = kSendTimeoutMs;
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof(timeout));
    sent = SendAll(s, static_cast<const char*>(data), size);
    shutdown(s, SD_SEND);
  }
  closesocket(s);
  return sent;
}

}  // namespace

bool SendReport(const char* host, unsigned short port, const void* data, size_t size) {
  if (!host || !host[0]) return false;
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  bool sent = SendTo(host, port, data, size);
  WSACleanup();
  return sent;
}

}  // namespace faultpost
