#pragma once

// The template tester without a window:
//   test-template (--text FILE | --url URL [--socket] [--utf8 | --auto]) --template TEXT
// It reads the stores only for the fetch settings of --url, and changes nothing.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsTemplateTestCommand(std::string_view command);

// Prints the captures joined by "^", or "匹配失败". The text is the file's (UTF-8), or the
// page fetched as the tester fetches it: by the internet library, or by the socket method
// with the page's directory as referer; decoded from UTF-8 with --utf8, otherwise from CP936.
// Returns the exit status: 0 matched, 1 nothing matched or the file or stores could not be
// read, 2 wrong arguments (an empty template, a file of blanks only).
int RunTemplateTestCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
