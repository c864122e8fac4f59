/*
 * Turns the bytes of a Type 1 font program into a matrix, an encoding and tables of glyph and
 * subroutine programs. ParseType1Font splits the data first, then reads the cleartext and last the
 * decrypted private part, each with its own lexer. Results go straight into the caller's font, so
 * a failed parse can leave it partly filled. Lookups by character go from code to name to program.
 */
#include "Type1Font.h"

#include <cmath>
#include <utility>

#include "FontProgram.h"
#include "PsLexer.h"
#include "StandardEncoding.h"

namespace t1 {
namespace {

// Words that may stand between the entries of Subrs and CharStrings.
bool IsEntrySeparator(const Token& token) {
  static const char* const kWords[] = {"NP",  "|",   "ND",       "|-",         "noaccess",
                                       "put", "def", "readonly", "executeonly"};
  if (token.kind != Token::kWord) return false;
  for (const char* word : kWords) {
    if (token.text == word) return true;
  }
  return false;
}

// "[a b c d e f]" after /FontMatrix.
bool ReadMatrix(PsLexer* lexer, double matrix[6]) {
  if (lexer->Next().kind != Token::kOpen) return false;
  for (int i = 0; i < 6; ++i) {
    Token token = lexer->Next();
    if (token.kind != Token::kNumber) return false;
    matrix[i] = token.number;
  }
  if (lexer->Next().kind != Token::kClose) return false;
  double det = matrix[0] * matrix[3] - matrix[1] * matrix[2];
  // A determinant near zero means the matrix cannot be inverted; the usual scale of 0.001 gives
  // 0.000001, well above the limit.
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

// After /Encoding: StandardEncoding, or an array filled by
// "dup code /name put" entries up to "def"; codes outside 0..255 are
// passed over.
void ReadEncoding(PsLexer* lexer, std::string encoding[256]) {
  Token token = lexer->Next();
  if (token.IsWord("StandardEncoding")) {
    for (int code = 0; code < 256; ++code) encoding[code] = kStandardEncoding[code];
    return;
  }
  // An array replaces the standard names preset by ReadClearText, so codes without an entry end up
  // empty.
  for (int code = 0; code < 256; ++code) encoding[code].clear();
  for (; token.kind != Token::kEnd && !token.IsWord("def"); token = lexer->Next()) {
    // Passes over the array size and setup code such as 0 1 255 {1 index exch /.notdef put} for,
    // which holds no dup.
    if (!token.IsWord("dup")) continue;
    Token code = lexer->Next();
    Token name = lexer->Next();
    long value = 0;
    // Both tokens are already consumed, so an entry such as dup 300 /A put is dropped and reading
    // goes on.
    if (code.IsInteger(0, 255, &value) && name.kind == Token::kLiteral) {
      encoding[value] = name.text;
    }
  }
}

// The cleartext: FontMatrix and Encoding (StandardEncoding when absent).
bool ReadClearText(const Bytes& clear, Type1Font* font) {
  for (int code = 0; code < 256; ++code) font->encoding[code] = kStandardEncoding[code];
  PsLexer lexer(clear.data(), clear.size());
  for (Token token = lexer.Next(); token.kind != Token::kEnd; token = lexer.Next()) {
    if (token.IsLiteral("FontMatrix")) {
      if (!ReadMatrix(&lexer, font->matrix)) return false;
    } else if (token.IsLiteral("Encoding")) {
      ReadEncoding(&lexer, font->encoding);
    }
  }
  return true;
}

// The private part's binary strings, decrypted with lenIV.
class PrivateReader {
 public:
  PrivateReader(const Bytes& privates, Type1Font* font)
      : lexer_(privates.data(), privates.size()), font_(font) {}

  bool Read() {
    for (Token token = Next(); token.kind != Token::kEnd; token = Next()) {
      if (token.IsLiteral("lenIV")) {
        // Takes effect for programs read after it; -1 marks them as unencrypted.
        if (!Next().IsInteger(-1, kMaxLenIV, &lenIV_)) return false;
      } else if (token.IsLiteral("Subrs")) {
        if (!ReadSubrs()) return false;
      } else if (token.IsLiteral("CharStrings")) {
        if (!ReadCharStrings()) return false;
      } else if (token.IsWord("closefile")) {
        // The encrypted part may carry trailer bytes after this word, which decrypt to noise.
        break;
      }
    }
    return !font_->charStrings.empty();
  }

 private:
  Token Next() {
    // pending_ holds the token that ended Subrs; the swap below empties it again.
    if (pending_.kind == Token::kEnd) return lexer_.Next();
    Token token;
    std::swap(token, pending_);
    return token;
  }

  // "count RD <count bytes>" of one entry, decrypted.
  bool ReadProgram(Bytes* program) {
    long length = 0;
    if (!lexer_.Next().IsInteger(0, 0x7fffffff, &length)) return false;
    // The spelling is left open, as fonts name this operator RD or -|. TakeBinary must follow at
    // once, since Next would misread the binary bytes as tokens.
    if (lexer_.Next().kind != Token::kWord) return false;
    const uint8_t* bytes = nullptr;
    if (!lexer_.TakeBinary(static_cast<size_t>(length), &bytes)) return false;
    if (lenIV_ < 0) {
      program->assign(bytes, bytes + length);
    } else {
      *program =
          Decrypt(bytes, static_cast<size_t>(length), kCharStringKey, static_cast<size_t>(lenIV_));
    }
    return true;
  }

  // "count array" then "dup index <program> NP" entries.
  bool ReadSubrs() {
    long count = 0;
    if (!lexer_.Next().IsInteger(0, kMaxSubrs, &count)) return false;
    // Indexes without an entry keep an empty program, so positions still match subroutine numbers.
    font_->subrs.assign(static_cast<size_t>(count), Bytes());
    Token token = lexer_.Next();
    while (token.kind != Token::kEnd) {
      if (token.IsWord("dup")) {
        long index = 0;
        // With a count of 0 the range is 0 to -1, so any dup entry fails.
        if (!lexer_.Next().IsInteger(0, count - 1, &index)) return false;
        if (!ReadProgram(&font_->subrs[static_cast<size_t>(index)])) return false;
      } else if (!token.IsWord("array") && !IsEntrySeparator(token)) {
        // This may be the /CharStrings literal, which Read would miss if it were lost here.
        pending_ = token;  // the first token after the array
        break;
      }
      token = lexer_.Next();
    }
    return true;
  }

  // "count dict dup begin" then "/name <program> ND" entries up to "end".
  bool ReadCharStrings() {
    long count = 0;
    // Only has to be a valid number; the loop runs to the word end, not to this count.
    if (!lexer_.Next().IsInteger(0, 0x7fffffff, &count)) return false;
    for (Token token = lexer_.Next(); token.kind != Token::kEnd && !token.IsWord("end");
         token = lexer_.Next()) {
      if (token.kind == Token::kLiteral) {
        if (!ReadProgram(&font_->charStrings[token.text])) return false;
        if (font_->charStrings.size() > kMaxGlyphs) return false;
      }
    }
    return true;
  }

  PsLexer lexer_;
  Type1Font* font_;
  Token pending_;  // a token read ahead, when not kEnd
  long lenIV_ = 4;
};

}  // namespace

// The pointer refers into charStrings and lasts only as long as that entry.
const Bytes* Type1Font::Glyph(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = charStrings.find(name);
  return it == charStrings.end() ? nullptr : &it->second;
}

const Bytes* Type1Font::GlyphOfCode(uint8_t code) const { return GlyphOfName(encoding[code]); }

const Bytes* Type1Font::GlyphOfName(const std::string& name) const {
  // Treats .notdef as no glyph, though Glyph itself can still return its program.
  return name == ".notdef" ? nullptr : Glyph(name);
}

bool ParseType1Font(const uint8_t* data, size_t size, Type1Font* font) {
  FontProgram program;
  if (!SplitFontProgram(data, size, &program)) return false;
  if (!ReadClearText(program.clear, font)) return false;
  return PrivateReader(program.privates, font).Read();
}

}  // namespace t1
