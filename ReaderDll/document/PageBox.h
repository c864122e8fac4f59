// Page boxes: "[x0 y0 x1 y1]" read as whole points (fractions cut off).
#pragma once

#include "PdfDocument.h"

// 596 x 842 points, used when the page tree gives no MediaBox.
const PdfBox kDefaultMediaBox = {0, 0, 596, 842};

// Reads the array that follows p (after white space); 0 when p is not at
// an array of four numbers. The box is normalised.
int ReadPageBox(const char* p, const char* end, PdfBox* box);
