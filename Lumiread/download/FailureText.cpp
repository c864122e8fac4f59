/*
 * Formats into a fixed buffer, so longer text reaches log and caller cut.
 */
#include "FailureText.h"

#include <stdio.h>

#include "Tracewell.h"

std::string LogFailure(const char* format, va_list args) {
  char text[1024];
  vsnprintf(text, sizeof text, format, args);
  g_debug("%s\n", text);
  return text;
}
