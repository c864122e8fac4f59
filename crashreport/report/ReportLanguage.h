// Which of the three report languages a caller's choice gives.
#pragma once

namespace faultpost {

// 0 simplified Chinese, 1 traditional Chinese, 2 English.
enum { kSimplifiedChinese = 0, kTraditionalChinese = 1, kEnglish = 2 };

// requested 0, 1 or 2 stands; -1 follows systemLanguage (a language id:
// 0x804 simplified; 0x404, 0xC04, 0x1004 and 0x1404 traditional; any
// other English); any other value is English.
int ReportLanguage(int requested, unsigned short systemLanguage);

}  // namespace faultpost
