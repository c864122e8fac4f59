/*
 * Turns a caller's choice, or a Windows language id compared as a whole, into the index that
 * selects the dialog's template and strings.
 */
#include "ReportLanguage.h"

namespace faultpost {

int ReportLanguage(int requested, unsigned short systemLanguage) {
  if (requested >= kSimplifiedChinese && requested <= kEnglish) return requested;
  if (requested != -1) return kEnglish;
  switch (systemLanguage) {
    case 0x804:
      return kSimplifiedChinese;
    case 0x404:
    case 0xC04:
    case 0x1004:
    case 0x1404:
      return kTraditionalChinese;
    default:
      return kEnglish;
  }
}

}  // namespace faultpost
