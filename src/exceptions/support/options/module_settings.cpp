#include "exceptions/support/options/module_settings.h"

#include <algorithm>

const char kDefaultErrorPageTemplate[] =
    "<html>\r\n"
    "  <head>\r\n"
    "  </head>\r\n"
    "  <body TopMargin=10 LeftMargin=10>\r\n"
    "    <table width=\"100%\" border=\"0\">\r\n"
    "      <tr>\r\n"
    "        <td nowrap>\r\n"
    "          <font face=\"Lucida Console, Courier\" size=\"2\">\r\n"
    "            <%HTML_TAG%>\r\n"
    "          </font>\r\n"
    "        </td>\r\n"
    "      </tr>\r\n"
    "    </table>\r\n"
    "  </body>\r\n"
    "</html>";

std::array<std::string, kCustomTextCount> DefaultCustomTexts() {
  std::array<std::string, kCustomTextCount> texts;
  std::ranges::copy(kDefaultCustomTexts, texts.begin());
  return texts;
}
