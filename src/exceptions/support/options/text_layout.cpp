#include "exceptions/support/options/text_layout.h"

#include "exceptions/support/options/text_ids.h"

namespace {

struct TextsSince {
  size_t first;
  size_t last;
  std::uint16_t version;
};

constexpr TextsSince kTextsSince[] = {
    {0, 7, 400},   {8, 11, 450},  {12, 13, 500}, {14, 15, 400}, {16, 16, 421},
    {17, 17, 420}, {18, 20, 450}, {21, 21, 500}, {22, 25, 400}, {26, 26, 450},
    {27, 27, 500}, {28, 40, 400}, {41, 41, 450}, {42, 45, 400}, {46, 48, 500},
    {49, 51, 400}, {52, 52, 450}, {53, 53, 400}, {54, 61, 500}, {62, 67, 400},
    {68, 74, 500}, {75, 88, 450}, {89, 89, 500}, {90, 93, 450}, {94, 95, 500},
};

}  // namespace

bool LayoutHasCustomText(std::uint16_t version, size_t index) {
  for (const TextsSince& texts : kTextsSince) {
    if (index >= texts.first && index <= texts.last) return version >= texts.version;
  }
  return false;
}
