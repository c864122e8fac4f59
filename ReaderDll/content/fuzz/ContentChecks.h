// What drawing does with a page's content, for the fuzz targets: every
// command taken from the interpreter, with the records it fills checked.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Opens the file and walks the content of its pages (at most 8).
void ExerciseContentFile(const char* path);

// A one-page document whose content stream holds `size` bytes of
// `content`, with font, image (RGB, indexed, mask, DCT-less) and form
// resources, walked as above.
void ExerciseContentStream(const uint8_t* content, size_t size);
