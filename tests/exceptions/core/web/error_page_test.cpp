#include "exceptions/core/web/error_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kId[] = "<!-- OstrelLog ID: 0000002A -->";

TEST(ErrorPage, TextGoesInPlaceOfEveryTagAndTheIdFollows) {
  EXPECT_EQ(ReportIdComment(42), kId);
  EXPECT_EQ(BuildErrorPage("X", "<title>T</title><%HTML_TAG%>|<%HTML_TAG%>", "Caption", kId),
            std::string("<title>T</title>X|X") + kId);
}

TEST(ErrorPage, TitleIsAddedWhereTheLayoutLacksOne) {
  const struct {
    const char* layout;
    const char* page;
  } cases[] = {
      {"<body><%HTML_TAG%></body>", "<title>Caption</title><body>X</body>"},
      {"</TITLE>x<TITLE><%HTML_TAG%>", "<title>Caption</title></TITLE>x<TITLE>X"},
      {"<TITLE>own</Title><%HTML_TAG%>", "<TITLE>own</Title>X"},
      {"<title>no end<%HTML_TAG%>", "<title>Caption</title><title>no endX"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildErrorPage("X", c.layout, "Caption", ""), c.page) << c.layout;
}

TEST(ErrorPage, FirstTagMayBeWrittenInAnyCase) {
  EXPECT_EQ(BuildErrorPage("X", "<title></title><%html_tag%>,<%Html_Tag%>", "", ""),
            "<title></title>X,<%Html_Tag%>");
}

TEST(ErrorPage, MessageIsEscapedAndGetsTheButton) {
  const std::string page = BuildMessagePage("<script>alert('x')</script> & \"q\"", true,
                                            "<title></title><%HTML_TAG%>", "", "");
  EXPECT_EQ(page, std::string("<title></title>&lt;script&gt;alert(&#039;x&#039;)&lt;/script&gt; "
                              "&amp; &quot;q&quot;") +
                      std::string(kOkButtonHtml));
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(ErrorPage, LayoutWithoutTagStillGetsTheButtonOnce) {
  const std::string page = BuildMessagePage("m", true, "<title></title>no tag", "", "");
  EXPECT_EQ(page, "<title></title>no tag");
  const std::string with_button = EnsurePagePart(page, kOkButtonHtml);
  EXPECT_EQ(with_button, page + std::string(kOkButtonHtml));
  EXPECT_EQ(EnsurePagePart(with_button, kOkButtonHtml), with_button);
  // A framework template that writes the placeholder in another case counts as having it.
  EXPECT_EQ(EnsurePagePart("a{%BUTNOK%}", kFrameworkOkButton), "a{%BUTNOK%}");
  EXPECT_EQ(EnsurePagePart("a", kFrameworkOkButton), "a{%butnOk%}");
}

TEST(ErrorPage, BlankLayoutFallsBackToTheBuiltInOne) {
  ModuleSettings settings;
  settings.ErrorPageTemplate = " \r\n ";
  EXPECT_EQ(ErrorPageLayout(settings), std::string_view(kDefaultErrorPageTemplate));
  settings.ErrorPageTemplate = "<%HTML_TAG%>";
  EXPECT_EQ(ErrorPageLayout(settings), "<%HTML_TAG%>");
  const std::string page = BuildErrorPage("X", kDefaultErrorPageTemplate, "T", "");
  EXPECT_EQ(page.rfind("<title>T</title><html>", 0), 0u);
  EXPECT_NE(page.find("            X\r\n"), std::string::npos);
}

TEST(ErrorPage, HeaderSaysFailureAndForbidsCaching) {
  EXPECT_EQ(ResponseHeader(1234, true),
            "Status: 500 Internal Server Error\r\nContent-Type: text/html\r\n"
            "Cache-Control: no-store\r\nContent-Length: 1234\r\n\r\n");
  EXPECT_EQ(ResponseHeader(0, false),
            "Content-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: 0\r\n\r\n");
}

TEST(ErrorPage, CgiAnswerWritesNoHeaderAfterTheProgramsOwn) {
  const struct {
    std::string_view written, answer;
  } cases[] = {
      {"",
       "Status: 500 Internal Server Error\r\nContent-Type: text/html\r\n"
       "Cache-Control: no-store\r\nContent-Length: 4\r\n\r\nPAGE"},
      {"Content-Type: text/html\r\n\r\n<p>half", "PAGE"},
      {"Content-Type: text/html\n\n<p>half", "PAGE"},
      {"Content-Type: text/html\r\n", "\r\nPAGE"},
      {"Content-Type: text/ht", "\r\n\r\nPAGE"},
  };
  for (const auto& c : cases) EXPECT_EQ(CgiAnswer("PAGE", c.written), c.answer) << c.written;
}

}  // namespace
