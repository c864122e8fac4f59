// What the reader does with a decoder, for the filter fuzz targets: the
// whole output through ReadAll, the same bytes through GetChar and
// LookChar, and lines through GetLine, each from a Reset.
#pragma once

#include "FilterDecoder.h"
#include "FuzzInput.h"

// Reads the decoder's output in every way and checks that they agree;
// `growing`: ReadAll starts from a small buffer and grows it.
void CheckDecoder(FilterDecoder& decoder, bool growing);

// The predictor parameters at the head of an input: predictor, columns,
// colours and bits per component.
struct PredictorParams {
  int predictor, columns, colours, bits;
};
PredictorParams ReadPredictorParams(FuzzInput& in);
