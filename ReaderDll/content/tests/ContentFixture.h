// One-page documents for the content tests, opened as ContentDocument, and
// the commands of their page written as short texts.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ContentDocument.h"
#include "PdfFixture.h"

namespace contentfix {

struct OnePage {
  std::string content;              // the page's one content stream (unfiltered)
  std::string resources = "<< >>";  // the Resources value
  std::string contents;             // the Contents value; "" : 4 0 R
  std::string mediaBox = "[0 0 612 792]";
  std::map<int, std::string> objects;  // more objects (numbers from 5)
  std::string Bytes() const;
};

// Opens the bytes and selects page 1 (*ok: the GetPage result).
std::unique_ptr<ContentDocument> Open(const std::string& bytes, int* ok);

// "m 20 40", "l …", "S", "re 20 40 60 80", "text Hello", "image 24 2x2"
// for every command until the content ends.
std::vector<std::string> Commands(ContentDocument& doc);

}  // namespace contentfix
