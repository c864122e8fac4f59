/*
 * Pure integer and floating-point arithmetic without shared state, so each function can be called
 * on its own.
 */
#include "PageGeometry.h"

namespace pagegeom {

int PagePixels(int dpi, float percent, int points) {
  double product = static_cast<double>(dpi) * static_cast<double>(percent) * points;
  // 96 dpi at 100 percent and 612 points give 5875200 / 7200 = 816.
  long long pixels = static_cast<long long>(product) / 7200;
  if (pixels < 0) return 0;
  return pixels > kMaxPixels ? kMaxPixels : static_cast<int>(pixels);
}

int CenterOffset(int client, int total, int page, int bar) {
  // Negative when the page fills the total: client 600, total and page 800, bar 17 give -8.
  return ((client > total ? client : total) - page - bar) / 2;
}

float ClampScale(float percent) {
  if (!(percent >= kMinScale)) return kMinScale;  // NaN too
  if (percent > kMaxScale) return kMaxScale;
  return percent;
}

float FitScale(int usable, int dpi, int points) {
  long long pixels = static_cast<long long>(dpi) * points / 72;  // the side at 100 percent
  if (pixels <= 0) return 0;
  return ClampScale(static_cast<float>(static_cast<double>(usable) / pixels * 100));
}

ZoomStep StepIn(float percent) {
  float next = static_cast<float>(percent * 1.4);
  // 250 steps to 350 and is cut to 300; landing exactly on 300 does not count as limited.
  if (next > kMaxScale) return {kMaxScale, true};
  return {next, false};
}

ZoomStep StepOut(float percent) {
  float next = static_cast<float>(percent / 1.4);
  if (next < kMinScale) return {kMinScale, true};
  return {next, false};
}

int ScrollAfterIn(int scroll, int cursor) {
  return scroll + static_cast<int>((scroll + cursor) * 0.4);
}

int ScrollAfterOut(int scroll, int cursor) {
  // Undoes the step in: scroll 100 with cursor 50 goes to 160, and 160 - 60 is 100 again.
  return scroll - static_cast<int>((scroll + cursor) * 2.0 / 7.0);
}

}  // namespace pagegeom
