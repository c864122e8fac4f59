// Sends a report over one TCP connection, Winsock started and ended around
// it. Nothing is received.
#pragma once

#include <stddef.h>

namespace faultpost {

// How long a connect may take before the report is dropped, and how long
// one send may block (milliseconds).
const unsigned long kConnectTimeoutMs = 10000;
const unsigned long kSendTimeoutMs = 20000;

// Sends the size bytes at data to host:port; true when all went out. An
// empty host, an unknown host, a refused or timed-out connection or a
// failed send give false and nothing else.
bool SendReport(const char* host, unsigned short port, const void* data, size_t size);

}  // namespace faultpost
