/*
 * Looks up characters in two constant tables included as data, one from UTF-16 units to GB codes
 * and one from Big5 byte pairs to UTF-16 units. AppendGbCharacter turns the first lookup's result
 * into bytes. Both lookups return 0 for no character, which callers must test.
 */
#include "CodePageTables.h"

namespace pvx {

namespace {

// Page in kGbPages of each high byte of a character; page 0 holds no codes.
const uint8_t kGbPageIndex[256] = {
#include "tables/GbPageIndex.inc"
};

const uint16_t kGbPages[][256] = {
#include "tables/GbPages.inc"
};

constexpr unsigned kBig5FirstLead = 0x81;
constexpr unsigned kBig5Leads = 0xFE - kBig5FirstLead + 1;
// Trails 0x40..0x7E, then 0xA1..0xFE.
constexpr unsigned kBig5Trails = (0x7E - 0x40 + 1) + (0xFE - 0xA1 + 1);

const uint16_t kBig5Units[kBig5Leads][kBig5Trails] = {
#include "tables/Big5ToUnicode.inc"
};

constexpr unsigned kGbPageCount = sizeof(kGbPages) / sizeof(kGbPages[0]);

}  // namespace

// The high byte picks a page and the low byte a place in it: U+4E2D reads entry 0x2D of the page
// for 0x4E.
int UnicodeToGb(uint16_t u) {
  unsigned page = kGbPageIndex[u >> 8];
  return page < kGbPageCount ? kGbPages[page][u & 0xFF] : 0;
}

void AppendGbCharacter(uint16_t u, std::string* out) {
  if (u < 0x80) {
    out->push_back(static_cast<char>(u));
    return;
  }
  const int code = UnicodeToGb(u);
  if (code == 0) {
    out->push_back('?');
  } else if (code < 0x100) {
    out->push_back(static_cast<char>(code));
  } else {
    out->push_back(static_cast<char>(code >> 8));
    out->push_back(static_cast<char>(code & 0xFF));
  }
}

uint16_t Big5ToUnicode(unsigned lead, unsigned trail) {
  if (lead < kBig5FirstLead || lead > 0xFE) return 0;
  unsigned column;
  if (trail >= 0x40 && trail <= 0x7E) {
    column = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    // The second range follows the 63 trails of the first: 0xA1 gives column 63.
    column = trail - 0xA1 + (0x7E - 0x40 + 1);
  } else {
    return 0;
  }
  return kBig5Units[lead - kBig5FirstLead][column];
}

}  // namespace pvx
