// What the HOV reader does with a document, for the fuzz targets: every
// page loaded, and the commands checked for what drawing relies on.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Opens the document file and loads its pages (at most 32).
void ExerciseDocument(const char* path);

// A HOV document of one page whose content object holds `size` bytes of
// `content`, with a font resource "F1" and an image resource "Im1".
void ExerciseContent(const uint8_t* content, size_t size);
