// The Type 1 cipher: eexec for the private part of a font program,
// charstring encryption for each glyph and subroutine program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t1 {

using Bytes = std::vector<uint8_t>;

const uint16_t kEexecKey = 55665;
const uint16_t kCharStringKey = 4330;

// The plain text of size cipher bytes, without its first skip bytes (none
// when the data is shorter).
Bytes Decrypt(const uint8_t* data, size_t size, uint16_t key, size_t skip);

}  // namespace t1
