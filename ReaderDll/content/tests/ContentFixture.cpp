/*
 * Builds a one-page PDF from a few strings, opens it as a ContentDocument and turns the page's
 * commands into short lines that tests can compare. OnePage::Bytes lays out the objects, Open
 * writes them to disk and selects page 1, and Commands then runs the page to its end. Commands
 * uses up the content, so a second listing needs ReGetPage first.
 */
#include "ContentFixture.h"

#include <stdio.h>

namespace contentfix {

namespace {

// Indexed by the numeric value of PathOp, so the order here must follow that enum; an operator
// added in its middle shifts the names after it.
const char* const kPathNames[] = {"",  "m",  "l", "c", "v", "y",  "re", "f", "f*", "j",
                                  "J", "W*", "W", "b", "B", "b*", "B*", "S", "s",  "n"};

std::string Number(float v) {
  char text[32];
  snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::string OnePage::Bytes() const {
  pdffix::PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  w.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox " + mediaBox + " >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Resources " + resources + " /Contents " +
                  (contents.empty() ? "4 0 R" : contents) + " >>");
  w.Object(4, pdffix::PdfWriter::Stream("", content));
  for (const auto& o : objects) w.Object(o.first, o.second);
  w.Xref();
  return w.Bytes();
}

std::unique_ptr<ContentDocument> Open(const std::string& bytes, int* ok) {
  std::unique_ptr<ContentDocument> doc(new ContentDocument);
  *ok = doc->Open(pdffix::WriteFile("content.pdf", bytes).c_str()) && doc->GetPage(1);
  return doc;
}

std::vector<std::string> Commands(ContentDocument& doc) {
  std::vector<std::string> out;
  // The bound ends the loop if the interpreter should never return kNone, so a test fails on its
  // list instead of hanging.
  for (int guard = 0; guard < 100000; ++guard) {
    CommandKind kind = doc.GetNextCommand();
    if (kind == CommandKind::kNone) break;
    if (kind == CommandKind::kText) {
      out.push_back(std::string("text ") + doc.TextString());
    } else if (kind == CommandKind::kImage) {
      const ImageRecord& i = doc.Image();
      out.push_back("image " + std::to_string(static_cast<int>(i.kind)) + " " +
                    std::to_string(i.width) + "x" + std::to_string(i.height));
    } else {
      const PathRecord& p = doc.Path();
      std::string line = kPathNames[static_cast<int>(p.op)];
      int points = 0;
      if (p.op == PathOp::kMove || p.op == PathOp::kLine) points = 1;
      if (p.op == PathOp::kCurveV || p.op == PathOp::kCurveY) points = 2;
      // A rectangle holds its corner and then two side vectors, as in "re 70 90 60 0 0 80".
      if (p.op == PathOp::kCurve || p.op == PathOp::kRectangle) points = 3;
      for (int k = 0; k < points; ++k) line += " " + Number(p.x[k]) + " " + Number(p.y[k]);
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace contentfix
