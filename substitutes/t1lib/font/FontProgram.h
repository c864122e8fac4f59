// The two parts of a Type 1 font program as files hold it: PFB segments,
// PFA (hexadecimal eexec part), or the cleartext and binary parts of an
// embedded font program written one after the other.
#pragma once

#include "Decrypt.h"

namespace t1 {

struct FontProgram {
  Bytes clear;     // the PostScript text up to and including "eexec"
  Bytes privates;  // the eexec part decrypted, its four random bytes dropped
};

// False when there is no eexec part, a PFB segment runs past the end, or
// the encrypted part is shorter than its four random bytes.
bool SplitFontProgram(const uint8_t* data, size_t size, FontProgram* program);

}  // namespace t1
