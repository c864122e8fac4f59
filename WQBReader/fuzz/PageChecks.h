// What the reader does with the current page of a typeset page document,
// for the fuzz targets: the text walk with the special-code and font
// tables it reaches, text extraction in both modes, marks, pictures.
#pragma once

#include <stdint.h>

class TypesetPages;

namespace wqb::fuzz {

// Walks and queries the page in the buffer; `choice` varies the areas
// asked for.
void ExercisePage(TypesetPages& page, uint8_t choice);

}  // namespace wqb::fuzz
