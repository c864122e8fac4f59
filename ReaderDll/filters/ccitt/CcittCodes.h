// Code tables of the fax coding schemes: white and black run lengths
// (terminating and make-up codes) and the two-dimensional mode codes.
#pragma once

enum CcittMode {
  kModePass,
  kModeHorizontal,
  kModeV0,
  kModeVR1,
  kModeVR2,
  kModeVR3,
  kModeVL1,
  kModeVL2,
  kModeVL3,
};

struct CcittCode {
  short value;  // run length or CcittMode; -1 when no code matches
  short bits;   // code length
};

const int kCcittRunLookup = 13;  // bits a run code is looked up with
const int kCcittModeLookup = 7;  // bits a mode code is looked up with

// Tables of the code starting each value of the next kCcittRunLookup bits
// (most significant first): white and black runs; and of the mode code
// starting each value of the next kCcittModeLookup bits.
const CcittCode* CcittWhiteCodes();
const CcittCode* CcittBlackCodes();
const CcittCode* CcittModeCodes();
