// Test helper: a decoder's whole output.
#pragma once

#include <vector>

class FilterDecoder;

using Bytes = std::vector<unsigned char>;

// ReadAll into a fresh buffer; the bytes, or the count alone when negative.
Bytes DecodeAll(FilterDecoder* decoder, int* count = nullptr);
