// What every format shares: the target name shows only a finished file, with a user file's
// mode; a failed or abandoned export leaves nothing behind; the file name picks the format.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "records/export/ExportTable.h"
#include "support/TempDir.h"

namespace qorvane::records {
namespace {

namespace fs = std::filesystem;

// Sorted, so comparisons do not depend on the directory's listing order.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  // umask returns the mask it replaces, which the destructor puts back.
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t old_;
};

class StagedWriting : public ::testing::TestWithParam<std::string> {
 protected:
  // The parameter is the extension, e.g. ".xls" gives list.xls.
  std::string Target() const { return dir_.File("list" + GetParam()); }
  std::unique_ptr<TableFileWriter> Writer() const {
    return MakeTableFileWriter(*FormatOfFile(Target()), Target());
  }

  qorvane::test::TempDir dir_;
};

TEST_P(StagedWriting, AnOldFileIsReplacedOnlyWhenTheNewOneIsFinished) {
  // With umask 027, a file created with mode 0666 ends up 0640, the mode checked below.
  const UmaskScope umask(027);
  dir_.Write("list" + GetParam(), "old");
  const auto writer = Writer();
  writer->Begin(test::AwkwardColumns(), 3);
  for (const auto& row : test::AwkwardRows()) {
    writer->AddRow(row);
  }
  // Until Finish, the old bytes stay under the target name, so the rows are written elsewhere.
  EXPECT_EQ(test::ReadBytes(Target()), "old");

  EXPECT_EQ(writer->Finish(), std::vector<std::string>{Target()});
  EXPECT_NE(test::ReadBytes(Target()), "old");
  // After Finish, only the target is left in the folder.
  EXPECT_EQ(FolderNames(dir_.Path()), std::vector<std::string>{"list" + GetParam()});
  struct stat status {};
  ASSERT_EQ(::stat(Target().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640U);
}

TEST_P(StagedWriting, AnAbandonedExportLeavesNoFile) {
  {
    const auto writer = Writer();
    writer->Begin(test::AwkwardColumns(), 3);
    writer->AddRow(test::AwkwardRows().front());
    // Begin has already created a file in the folder.
    EXPECT_FALSE(FolderNames(dir_.Path()).empty());
    // A row of one cell for six columns is refused, and the writer then goes out of scope
    // unfinished.
    EXPECT_THROW(writer->AddRow({ExportValue{}}), std::invalid_argument);
  }
  // Destroying the unfinished writer removes what it had created.
  EXPECT_TRUE(FolderNames(dir_.Path()).empty());
}

TEST_P(StagedWriting, AFolderThatCannotBeWrittenFailsNamingTheFile) {
  const std::string missing = dir_.File("missing/list" + GetParam());
  const auto writer = MakeTableFileWriter(*FormatOfFile(missing), missing);
  try {
    writer->Begin(test::AwkwardColumns(), 3);
    ADD_FAILURE() << "no error";
  } catch (const ExportError& error) {
    // The error text must contain the full target path.
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
  EXPECT_TRUE(FolderNames(dir_.Path()).empty());

  if (::geteuid() == 0) {
    return;  // permissions do not stop root
  }
  const std::string locked = dir_.File("locked");
  fs::create_directory(locked);
  // Read and execute without write, so no file can be created in this folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const auto refused = MakeTableFileWriter(*FormatOfFile(Target()), locked + "/list" + GetParam());
  EXPECT_THROW(refused->Begin(test::AwkwardColumns(), 3), ExportError);
  // Write access is restored so the folder can be listed and the temporary folder removed.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(FolderNames(locked).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, StagedWriting,
                         ::testing::Values(".xls", ".xlsx", ".csv", ".db", ".txt"),
                         [](const auto& name) { return name.param.substr(1); });

TEST(FormatOfFile, FollowsTheExtensionInAnyLetterCase) {
  // Only the final extension counts, in any letter case: a dotted folder name or a trailing .bak
  // gives no format.
  const std::vector<std::pair<std::string, std::optional<ExportFormat>>> cases{
      {"LIST.XLS", ExportFormat::Xls},   {"a.Csv", ExportFormat::Csv},
      {"/d/x.xlsx", ExportFormat::Xlsx}, {"x.DB", ExportFormat::Db},
      {"notes.txt", ExportFormat::Txt},  {"b.mdb", std::nullopt},
      {"noext", std::nullopt},           {"/d.xls/noext", std::nullopt},
      {"list.xls.bak", std::nullopt},
  };
  for (const auto& [path, format] : cases) {
    EXPECT_EQ(FormatOfFile(path), format) << path;
  }
}

TEST(ExportCaption, NamesTheKnownColumnsAndLowersTheOthers) {
  // Known columns get their caption in any letter case; others come back lowercased, e.g. EngineId
  // becomes engineid.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"name", "公司名称"},     {"NAME", "公司名称"},     {"cs1", "附加1"},   {"cs6", "附加6"},
      {"mobile", "手机"},       {"email", "电子邮件"},    {"jj", "公司简介"}, {"cs7", "cs7"},
      {"EngineId", "engineid"}, {"notefrom", "notefrom"},
  };
  for (const auto& [column, caption] : cases) {
    EXPECT_EQ(ExportCaption(column), caption) << column;
  }
}

}  // namespace
}  // namespace qorvane::records
