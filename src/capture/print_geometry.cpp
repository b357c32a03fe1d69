#include "capture/print_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNarrowShare = 0.8;
constexpr double kNarrowBoost = 1.25;
constexpr int kLandscapeAllowance = 6;
constexpr int kPortraitAllowance = 4;
constexpr double kProportionTolerance = 0.1;

double Scale(TSize output, const TPrintPage& page) {
  if (page.landscape) return static_cast<double>(page.page.Height) / page.screen.Height;
  const double scale = static_cast<double>(page.page.Width) / page.screen.Width;
  return output.Width < page.screen.Width * 80 / 100 ? scale * kNarrowBoost : scale;
}

bool OnPage(const TZrRect& rect, TSize page) {
  return rect.Left < rect.Right && rect.Top < rect.Bottom && rect.Left >= 0 && rect.Top >= 0 &&
         rect.Right <= page.Width && rect.Bottom <= page.Height;
}

bool KeepsProportions(const TZrRect& rect, TSize output) {
  const double wanted = static_cast<double>(output.Width) / output.Height;
  const double got = static_cast<double>(rect.Right - rect.Left) / (rect.Bottom - rect.Top);
  return std::abs(got / wanted - 1) <= kProportionTolerance;
}

}  // namespace

TZrRect PrintTarget(TSize output, const TPrintPage& page) {
  if (output.Width <= 0 || output.Height <= 0 || page.screen.Width <= 0 ||
      page.screen.Height <= 0) {
    return {};
  }
  const double scale = Scale(output, page);
  const double width = std::round(output.Width * scale);
  const double height = std::round(output.Height * scale);
  const int allowance = page.landscape ? kLandscapeAllowance : kPortraitAllowance;
  if (width < 1e9 && height < 1e9) {
    const TZrRect formula(kPrintMargin, kPrintMargin,
                          static_cast<int>(width) - kPrintMargin * allowance,
                          static_cast<int>(height) - kPrintMargin * allowance / 2);
    if (OnPage(formula, page.page) && KeepsProportions(formula, output)) return formula;
  }
  const double room_x = page.page.Width - 2.0 * kPrintMargin;
  const double room_y = page.page.Height - 2.0 * kPrintMargin;
  if (room_x < 1 || room_y < 1) return {};
  const double shrink = std::min({1.0, room_x / width, room_y / height});
  const int fitted_width = std::max(1, static_cast<int>(std::floor(width * shrink)));
  const int fitted_height = std::max(1, static_cast<int>(std::floor(height * shrink)));
  return {kPrintMargin, kPrintMargin, kPrintMargin + fitted_width, kPrintMargin + fitted_height};
}
