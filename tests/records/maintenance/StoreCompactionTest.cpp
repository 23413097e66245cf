// Compacting the company store: the same data in a smaller file that only its owner may read,
// and on any failure the store exactly as it was, still open, with no file left behind.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "records/maintenance/StoreCompaction.h"
#include "support/FolderOwner.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::records {
namespace {

using store::StoreId;

// A company store that held 2,000 records with long introductions, half of them deleted.
class StoreCompaction : public ::testing::Test {
 protected:
  // Inserts 2,000 rows of 1,000-byte introductions in one committed transaction, then deletes the
  // odd-numbered half (engineid 1). That leaves 1,000 rows and free space for compaction to give
  // back.
  StoreCompaction() {
    const store::Database& company = stores().Db(StoreId::Company);
    store::Transaction transaction(company);
    store::Statement insert = company.Prepare(
        "insert into cominfo(name, jj, notefrom, engineid) values(?, ?, 'http://a/', ?)");
    for (int i = 0; i < 2000; ++i) {
      // Bind counts parameters from 1 and chains; the introduction's letter cycles through a to z
      // with i.
      insert.Bind(1, "公司" + std::to_string(i))
          .Bind(2, std::string(1000, static_cast<char>('a' + i % 26)))
          .Bind(3, std::int64_t{i % 2});
      insert.Run();
    }
    transaction.Commit();
    company.Exec("delete from cominfo where engineid=1");
  }

  store::Stores& stores() { return fixture_.Stores(); }
  std::string CompanyDump() { return test::DumpStore(stores().Db(StoreId::Company)); }
  std::string CompanyPath() const {
    return fixture_.Dir().File(std::string(store::kCompanyStoreFile));
  }
  std::set<std::string> FolderFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixture_.AppDir())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // Temporary files of a compaction that are still there.
  std::set<std::string> Leftovers() const {
    std::set<std::string> names;
    for (const std::string& name : FolderFiles()) {
      // A compaction's temporary files are recognised by ".compact-" in their name.
      if (name.find(".compact-") != std::string::npos) {
        names.insert(name);
      }
    }
    return names;
  }
  // The store still takes and gives records.
  void ExpectStoreWorks() {
    // ASSERT so that the insert below is never tried on a store that is not connected.
    ASSERT_TRUE(stores().IsConnected());
    stores().Exec(StoreId::Company, "insert into cominfo(name, engineid) values('新公司', 7)", {});
    EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo where engineid=7").Int(0), 1);
  }

  test::StoreFixture fixture_;
};

TEST_F(StoreCompaction, KeepsTheDataInASmallerFileOnlyItsOwnerMayRead) {
  const std::string before = CompanyDump();
  const std::set<std::string> files = FolderFiles();

  const CompactionResult result = CompactCompanyStore(stores());
  ASSERT_TRUE(result.Done()) << result.failure;
  // With half the rows gone, the file must shrink below three fifths of its former size.
  EXPECT_LT(result.bytesAfter, result.bytesBefore * 3 / 5);
  EXPECT_EQ(result.bytesAfter, std::filesystem::file_size(CompanyPath()));
  EXPECT_EQ(CompanyDump(), before);
  struct stat status {};
  ASSERT_EQ(::stat(CompanyPath().c_str(), &status), 0);
  // Only the permission bits are compared, and they must be exactly owner read and write.
  EXPECT_EQ(status.st_mode & 07777, 0600U);
  // The same names as before: no temporary file is left and no other file appears.
  EXPECT_EQ(FolderFiles(), files);
  ExpectStoreWorks();

  // Nothing left to give back: the file does not grow.
  const CompactionResult again = CompactCompanyStore(stores());
  ASSERT_TRUE(again.Done()) << again.failure;
  EXPECT_LE(again.bytesAfter, again.bytesBefore);
}

TEST_F(StoreCompaction, AFolderThatCannotBeWrittenLeavesTheStoreAsItWas) {
  // Closes the stores first, so the folder can lose its write bit and the store can be reopened
  // under that mode.
  stores() = store::Stores();
  const test::ActingAsFolderOwner owner(fixture_.Dir());
  test::SetMode(fixture_.AppDir(), 0500);
  fixture_.Connect();
  const std::string before = CompanyDump();

  const CompactionResult result = CompactCompanyStore(stores());
  // Write permission is restored straight after the call, so the leftover check and the insert in
  // ExpectStoreWorks run in a writable folder.
  test::SetMode(fixture_.AppDir(), 0700);
  EXPECT_FALSE(result.Done());
  EXPECT_NE(result.failure.find("cannot create a file in"), std::string::npos) << result.failure;
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(CompanyDump(), before);
  ExpectStoreWorks();
}

TEST_F(StoreCompaction, AnotherProgramUsingTheStoreLeavesItAsItWas) {
  const std::string before = CompanyDump();
  // A second connection keeps the file open; the count of 1,000 shows it really reads the data.
  const store::Database other(CompanyPath(), store::OpenMode::ExistingReadWrite);
  ASSERT_EQ(other.Open("select count(*) from cominfo").Int(0), 1000);

  const CompactionResult result = CompactCompanyStore(stores());
  EXPECT_FALSE(result.Done());
  EXPECT_NE(result.failure.find("another program is using"), std::string::npos) << result.failure;
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(CompanyDump(), before);
  EXPECT_EQ(other.Open("select count(*) from cominfo").Int(0), 1000);
  ExpectStoreWorks();
}

// No room for the compacted file: the process may write no file beyond 64 KiB meanwhile.
TEST_F(StoreCompaction, NoRoomForTheNewFileLeavesTheStoreAsItWas) {
  const std::string before = CompanyDump();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error rather than end the process.
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops to 64 KiB, far below the roughly 1 MB store. The saved limit and
  // signal handler are put back before the checks, which then need to write.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  const CompactionResult result = CompactCompanyStore(stores());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_FALSE(result.Done());
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(CompanyDump(), before);
  ExpectStoreWorks();
}

}  // namespace
}  // namespace qorvane::records
