// The text of a download failure, formatted once for the debug log and for
// the message the user sees.
#pragma once

#include <stdarg.h>

#include <string>

// Formats the text (at most 1023 bytes), writes it to the debug log and
// returns it.
std::string LogFailure(const char* format, va_list args);
