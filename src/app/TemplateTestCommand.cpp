/*
 * Runs the test-template command. ParseArgs turns the arguments into one text source, either a
 * file or a URL, plus a template. TextToTest runs the tester's input checks, then reads the file
 * or fetches the page. TestTemplate applies the template, and the shown result goes to stdout. The
 * exit status is kWrongArguments for refused arguments, kFailed when nothing could be read or no
 * winner was found, else kDone.
 */
#include "app/TemplateTestCommand.h"

#include <cstdio>
#include <optional>
#include <variant>

#include "app/AppDir.h"
#include "app/ExitCodes.h"
#include "app/SearchSettingsOf.h"
#include "base/Cp936.h"
#include "engines/authoring/TemplateTest.h"
#include "engines/authoring/TestPageFetch.h"
#include "store/AppSettings.h"
#include "store/Database.h"
#include "store/Engine.h"
#include "store/StoreFile.h"
#include "store/Stores.h"

namespace qorvane::app {
namespace {

constexpr const char* kCommand = "test-template";

struct TemplateTestArgs {
  std::optional<std::string> textFile;
  std::optional<std::string> url;
  bool socket = false;
  std::optional<int> bm;  // --utf8 or --auto; GBK when neither is given
  std::optional<std::string> templateText;
};

// The value after an option, or an error text.
std::optional<std::string> ValueOf(const std::vector<std::string>& args, std::size_t& i,
                                   std::string& error) {
  // For example, "--url" as the last argument leaves no value and gives "--url needs a value".
  if (i + 1 >= args.size()) {
    error = args[i] + " needs a value";
    return std::nullopt;
  }
  // Advances i past the value, so the loop's ++i moves on to the next option.
  return args[++i];
}

std::optional<TemplateTestArgs> ParseArgs(const std::vector<std::string>& args,
                                          std::string& error) {
  TemplateTestArgs parsed;
  // The loop stops at the first error, so later arguments are not looked at.
  for (std::size_t i = 1; i < args.size() && error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--text") {
      parsed.textFile = ValueOf(args, i, error);
    } else if (arg == "--url") {
      parsed.url = ValueOf(args, i, error);
    } else if (arg == "--template") {
      parsed.templateText = ValueOf(args, i, error);
    } else if (arg == "--socket") {
      parsed.socket = true;
    } else if (arg == "--utf8" || arg == "--auto") {
      const int bm = arg == "--utf8" ? store::kEncodingUtf8 : store::kEncodingAuto;
      // value_or lets a repeated flag pass: "--utf8 --utf8" keeps kEncodingUtf8, while "--utf8
      // --auto" compares kEncodingUtf8 with kEncodingAuto and is refused.
      if (parsed.bm.value_or(bm) != bm) {
        error = "give one of --utf8 and --auto";
      }
      parsed.bm = bm;
    } else {
      error = "unexpected argument " + arg;
    }
  }
  if (error.empty()) {
    // Exactly one source is allowed; giving both or neither is refused.
    if (parsed.textFile.has_value() == parsed.url.has_value()) {
      error = "give one of --text FILE and --url URL";
    } else if (parsed.textFile && (parsed.socket || parsed.bm)) {
      error = "--socket, --utf8 and --auto go with --url";
    } else if (!parsed.templateText) {
      error = "--template TEXT is needed";
    }
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  return parsed;
}

// The page as the tester fetches it, with the fetch settings of the AppDir's stores; nullopt
// when they cannot be read.
std::optional<std::string> FetchPage(const TemplateTestArgs& args) {
  const std::string appDir = CurrentAppDir();
  store::Stores stores;
  // The stores are opened read-only and must already exist; they are read only for the fetch
  // settings.
  if (!stores.ConnectStores(appDir, store::OpenMode::ExistingReadOnly)) {
    std::fprintf(stderr, "qorvane-cli %s: cannot open the stores in %s\n", kCommand,
                 appDir.c_str());
    return std::nullopt;
  }
  harvest::FetchOptions options;
  try {
    // LoadAppSettings can throw StoreError, which is reported as a failed command instead of
    // escaping.
    options = FetchOptionsOf(store::LoadAppSettings(stores), appDir);
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, e.what());
    return std::nullopt;
  }
  return engines::FetchTestPage(
      *args.url, args.socket ? engines::TestFetchMethod::Socket : engines::TestFetchMethod::Library,
      args.bm.value_or(store::kEncodingGbk), options);
}

// The file's text, invalid UTF-8 replaced; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path) {
  try {
    return text::SanitizeUtf8(store::ReadWholeFile(path));
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, e.what());
    return std::nullopt;
  }
}

// The text to test, after the tester's input checks; an exit status when there is none.
std::variant<std::string, int> TextToTest(const TemplateTestArgs& args) {
  // A text file means character mode; with a URL the text is still empty when the checks run.
  const bool characterMode = args.textFile.has_value();
  std::string text;
  if (characterMode) {
    std::optional<std::string> read = ReadTextFile(*args.textFile);
    if (!read) {
      return kFailed;
    }
    text = std::move(*read);
  }
  // Both are checked before a page is fetched for nothing.
  if (const auto refusal =
          engines::CheckTemplateTestInput(characterMode, text, *args.templateText)) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return kWrongArguments;
  }
  if (characterMode) {
    return text;
  }
  // The page is fetched only after the input checks have passed.
  std::optional<std::string> page = FetchPage(args);
  if (!page) {
    return kFailed;
  }
  return std::move(*page);
}

}  // namespace

bool IsTemplateTestCommand(std::string_view command) {
  return command == kCommand;
}

int RunTemplateTestCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<TemplateTestArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, error.c_str());
    return kWrongArguments;
  }
  const std::variant<std::string, int> text = TextToTest(*parsed);
  if (const int* status = std::get_if<int>(&text)) {
    return *status;
  }
  const engines::TemplateTestResult result =
      engines::TestTemplate(std::get<std::string>(text), *parsed->templateText);
  std::printf("%s\n", result.Shown().c_str());
  // The result is printed either way; the status is kDone only when the template produced a
  // winner.
  return result.winner ? kDone : kFailed;
}

}  // namespace qorvane::app
