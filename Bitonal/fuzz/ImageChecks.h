// What the image class does with a packed DIB it has loaded, for the image
// fuzz targets: the block is checked like a loaded file, then one of the
// conversions that the class offers for its bit count runs over it.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace bitonal::fuzz {

// Runs the conversion chosen by `choice` over a packed DIB (info header,
// colour table, bottom-up rows) and checks what it builds.
void ExerciseDib(const uint8_t* block, size_t size, uint8_t choice);

}  // namespace bitonal::fuzz
