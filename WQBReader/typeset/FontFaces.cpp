#include "FontFaces.h"

namespace {

// GBK names of the 936 table.
const char* const kGbFaces[21] = {
    "\xCB\xCE\xCC\xE5",          // 宋体
    "\xB7\xC2\xCB\xCE",          // 仿宋
    "\xBA\xDA\xCC\xE5",          // 黑体
    "\xBF\xAC\xCC\xE5",          // 楷体
    "\xCA\xE9\xCB\xCE",          // 书宋
    "\xB1\xA8\xCB\xCE",          // 报宋
    "\xD0\xA1\xB1\xEA\xCB\xCE",  // 小标宋
    "\xD6\xD0\xB5\xC8\xCF\xDF",  // 中等线
    "\xCF\xB8\xB5\xC8\xCF\xDF",  // 细等线
    "\xCF\xB8\xBA\xDA",          // 细黑
    "\xD0\xD0\xBF\xAC",          // 行楷
    "\xCE\xBA\xB1\xAE",          // 魏碑
    "\xD2\xA6\xCC\xE5",          // 姚体
    "\xCF\xB8\xD4\xB2",          // 细圆
    "\xD6\xD0\xD4\xB2",          // 中圆
    "\xD7\xBC\xD4\xB2",          // 准圆
    "\xB4\xD6\xD4\xB2",          // 粗圆
    "\xC1\xA5\xCA\xE9",          // 隶书
    "\xC1\xA5\xCA\xE9",          // 隶书
    "\xD7\xDB\xD2\xD5",          // 综艺
    "\xE7\xFA\xE7\xEA",          // 琥珀
};

// Big5 name of the one face of the 950 table (標楷體).
const char kBig5Face[] = "\xBC\xD0\xB7\xA2\xC5\xE9";

const char kShuSong[] = "FZShuSong-Z01";
const char kHei[] = "FZHei-B01";

// The table for other code pages; indices beyond it use entry 0.
const char* const kWesternFaces[16] = {
    kShuSong, kShuSong, kHei,     kShuSong, kShuSong, kShuSong, kShuSong, kHei,
    kHei,     kHei,     kShuSong, kShuSong, kHei,     kShuSong, kHei,     kHei,
};

const char* const kSymbolFaces[kSymbolFaceCount] = {
    "wqbcd fntbz",     "wqbcd fntbz", "wqbcd fntbz", "Times new roman", "Times new roman",
    "Times new roman", "wqbcd fnta0", "wqbcd fnta6", "wqbcd fntaa",     "wqbcd fntac",
    "wqbcd fntlt",     "wqbcd fntae", "wqbcd fntdg", "wqbcd fntbd",     "wqbcd fnttab",
    "wqbcd fnta1",     "wqbcd fnta4", "wqbcd fnta7", "wqbcd fnta8",     "wqbcd fntra",
    "wqbcd fntst",     "wqbcd fnthx",
};

}  // namespace

int ChineseFaceIndex(int fontNumber) {
  switch (fontNumber) {
    case 0:
      return 5;
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 5:
      return 6;
    case 6:
      return 7;
    case 24:
      return 10;
    case 25:
      return 11;
    case 27:
      return 12;
    case 40:
      return 13;
    case 57:
      return 17;
    case 59:
      return 18;
    default:
      return 0;
  }
}

const char* ChineseFace(int codePage, int index) {
  if (codePage == 950) return kBig5Face;
  if (codePage == 936) return (index >= 0 && index < 21) ? kGbFaces[index] : kGbFaces[0];
  return (index >= 0 && index < 16) ? kWesternFaces[index] : kWesternFaces[0];
}

const char* SymbolFace(int number) {
  return (number >= 0 && number < kSymbolFaceCount) ? kSymbolFaces[number] : kSymbolFaces[0];
}
