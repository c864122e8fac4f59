// Deterministic mutations of a document's bytes for the mutated-document
// run: bit flips, overwritten bytes and fields, truncation, insertion,
// removal and copied stretches, one to three per mutation.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}

  // A mutated copy of `bytes`; `what` says what was done, for reports.
  std::vector<unsigned char> Mutate(const std::vector<unsigned char>& bytes, std::string* what);

 private:
  uint32_t Next();
  uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
  void MutateOnce(std::vector<unsigned char>& b, std::string* what);

  uint32_t state_;
};
