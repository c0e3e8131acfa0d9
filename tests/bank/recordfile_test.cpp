#include "bank/recordfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "scratchdir.h"

namespace pelno::test {
namespace {

namespace fs = std::filesystem;

MachineRecord machineWith(std::int32_t coins) {
    MachineRecord m;
    m.ReelStop = {1, 2, 3, 4};
    m.MachineCoins = coins;
    m.BestScoreName = "ANN";
    m.BestScore = 250;
    m.Quota.fill(1);
    return m;
}

ByteVector bytesOf(const MachineRecord& m) {
    const auto b = m.bytes();
    return ByteVector(b.begin(), b.end());
}

class RecordFile : public ::testing::Test {
  protected:
    ScratchDir dir;
};

TEST_F(RecordFile, AMissingFileIsCreatedEmptyAndReadsAsZeros) {
    MachineRecord m = machineWith(5);
    const FileResult r = readMachineRecord(m);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(m, MachineRecord{});
    ASSERT_TRUE(fs::is_regular_file("Reel.plt"));
    EXPECT_EQ(fs::file_size("Reel.plt"), 0u);

    PlayerRecord p{1, 2, 3, 4, kFlagSet, kFlagSet};
    ASSERT_TRUE(readPlayerRecord("Ann.pln", p).ok());
    EXPECT_EQ(p, PlayerRecord{});
    EXPECT_EQ(fs::file_size("Ann.pln"), 0u);
}

TEST_F(RecordFile, AShortFileGivesItsBytesAndZerosForTheRest) {
    putFile("Ann.pln", {0x0F, 0, 0, 0, 0x28});
    PlayerRecord p;
    ASSERT_TRUE(readPlayerRecord("Ann.pln", p).ok());
    EXPECT_EQ(p, (PlayerRecord{15, 40, 0, 0, kFlagClear, kFlagClear}));
    // Reading changes nothing on the disk.
    EXPECT_EQ(fileBytes("Ann.pln"), (ByteVector{0x0F, 0, 0, 0, 0x28}));
}

TEST_F(RecordFile, ASaveReplacesTheRecordAndKeepsTheBytesAfterIt) {
    ByteVector longer = bytesOf(machineWith(1));
    const ByteVector tail{'t', 'a', 'i', 'l', 0, 0xFF};
    longer.insert(longer.end(), tail.begin(), tail.end());
    putFile("Reel.plt", longer);

    ASSERT_TRUE(writeMachineRecord(machineWith(2)).ok());
    ByteVector expected = bytesOf(machineWith(2));
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(fileBytes("Reel.plt"), expected);
    EXPECT_FALSE(fs::exists("Reel.plt.tmp"));

    MachineRecord back;
    ASSERT_TRUE(readMachineRecord(back).ok());
    EXPECT_EQ(back, machineWith(2));
}

TEST_F(RecordFile, ASaveOverAShortOrMissingFileMakesItARecordLong) {
    putFile("Ann.pln", {9, 9, 9});
    ASSERT_TRUE(writePlayerRecord("Ann.pln", PlayerRecord{15, 40, 35, 0, kFlagClear, kFlagClear}).ok());
    EXPECT_EQ(fileBytes("Ann.pln"),
              (ByteVector{0x0F, 0, 0, 0, 0x28, 0, 0, 0, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_TRUE(writeMachineRecord(machineWith(3)).ok());
    EXPECT_EQ(fileBytes("Reel.plt"), bytesOf(machineWith(3)));
}

TEST_F(RecordFile, ACrashBeforeTheRenameLeavesTheOldRecordAndTheNextSaveGoesThrough) {
    ASSERT_TRUE(writeMachineRecord(machineWith(1)).ok());
    // What a save killed after writing its temporary file leaves: the new content beside the old.
    ByteVector torn = bytesOf(machineWith(2));
    torn.resize(30);
    putFile("Reel.plt.tmp", torn);

    MachineRecord m;
    ASSERT_TRUE(readMachineRecord(m).ok());
    EXPECT_EQ(m, machineWith(1));

    ASSERT_TRUE(writeMachineRecord(machineWith(3)).ok());
    EXPECT_EQ(fileBytes("Reel.plt"), bytesOf(machineWith(3)));
    EXPECT_FALSE(fs::exists("Reel.plt.tmp"));
}

TEST_F(RecordFile, ASaveKeepsTheFilesPermissionsAndANewFileFollowsTheUmask) {
    const mode_t previous = ::umask(027);
    const FileResult made = writePlayerRecord("Ann.pln", PlayerRecord{});
    ::umask(previous);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(fs::status("Ann.pln").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::permissions("Ann.pln", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // A temporary file left behind with permissions of its own.
    putFile("Ann.pln.tmp", {1, 2, 3});
    fs::permissions("Ann.pln.tmp", fs::perms::owner_all);
    ASSERT_TRUE(writePlayerRecord("Ann.pln", PlayerRecord{5, 0, 0, 0, 0, 0}).ok());
    EXPECT_EQ(fs::status("Ann.pln").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(RecordFile, ALinkedMachineFileStaysALinkAndItsTargetTakesTheRecord) {
    fs::create_directory("shared");
    putFile("shared/Reel.plt", bytesOf(machineWith(1)));
    fs::create_symlink("shared/Reel.plt", "Reel.plt");
    ASSERT_TRUE(writeMachineRecord(machineWith(2)).ok());
    EXPECT_TRUE(fs::is_symlink("Reel.plt"));
    EXPECT_EQ(fileBytes("shared/Reel.plt"), bytesOf(machineWith(2)));
}

// Whatever stands in the file's place, the answer names the file and the reason and nothing blocks.
TEST_F(RecordFile, WhatIsNotARegularFileIsReportedAndLeftAlone) {
    fs::create_directory("Reel.plt");
    MachineRecord m;
    FileResult r = readMachineRecord(m);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "\"Reel.plt\" could not be read: " + std::generic_category().message(EISDIR));
    r = writeMachineRecord(machineWith(1));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file, "Reel.plt");
    EXPECT_TRUE(fs::is_directory("Reel.plt"));
    EXPECT_FALSE(fs::exists("Reel.plt.tmp"));

    ASSERT_EQ(::mkfifo("Kim.pln", 0600), 0);
    PlayerRecord p;
    r = readPlayerRecord("Kim.pln", p);
    EXPECT_EQ(r.message(), "\"Kim.pln\" could not be read: it is not a regular file");
    r = writePlayerRecord("Kim.pln", PlayerRecord{});
    EXPECT_EQ(r.message(), "\"Kim.pln\" could not be written: it is not a regular file");
    EXPECT_TRUE(fs::is_fifo("Kim.pln"));
}

TEST_F(RecordFile, AFileFarLargerThanARecordIsNotRead) {
    ByteVector big(kLargestRecordFile + 1, 0x11);
    putFile("Reel.plt", big);
    MachineRecord m = machineWith(7);
    const FileResult r = readMachineRecord(m);
    EXPECT_EQ(r.message(), "\"Reel.plt\" could not be read: it is 65537 bytes long, far more than a record");
    EXPECT_EQ(m, machineWith(7));
    EXPECT_FALSE(writeMachineRecord(machineWith(1)).ok());
    EXPECT_EQ(fileBytes("Reel.plt"), big);

    // A file with a modest tail is still the game's.
    putFile("Reel.plt", ByteVector(kLargestRecordFile, 0));
    EXPECT_TRUE(readMachineRecord(m).ok());
}

TEST_F(RecordFile, NamesOutsideTheDirectoryOrTooLongAreRefused) {
    fs::create_directory("sub");
    for (const std::string name : {"sub/Ann.pln", "../Ann.pln", "", ".", ".."}) {
        const FileResult r = writePlayerRecord(name, PlayerRecord{});
        EXPECT_EQ(r.reason, "it is not a file name of the program's directory") << name;
    }
    EXPECT_TRUE(fs::is_empty("sub"));

    const std::string longName(300, 'a');
    const FileResult r = writePlayerRecord(longName + ".pln", PlayerRecord{});
    EXPECT_EQ(r.reason, std::generic_category().message(ENAMETOOLONG));
    PlayerRecord p;
    EXPECT_EQ(readPlayerRecord(longName + ".pln", p).reason, std::generic_category().message(ENAMETOOLONG));
}

// A disk that fills up mid-write: the write limit of the process stands in for it. Run in a child
// process, which reports on standard error.
[[noreturn]] void saveUnderAWriteLimitOf60Bytes(const MachineRecord& record) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 60;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const FileResult r = writeMachineRecord(record);
    std::fprintf(stderr, "%s\n", r.message().c_str());
    std::exit(r.ok() ? 1 : 0);
}

TEST_F(RecordFile, AWriteThatFailsMidwayLeavesTheOldRecordAndNoTemporaryFile) {
    ASSERT_TRUE(writeMachineRecord(machineWith(1)).ok());
    EXPECT_EXIT(saveUnderAWriteLimitOf60Bytes(machineWith(2)), ::testing::ExitedWithCode(0),
                "\"Reel.plt\" could not be written: File too large");
    EXPECT_EQ(fileBytes("Reel.plt"), bytesOf(machineWith(1)));
    EXPECT_FALSE(fs::exists("Reel.plt.tmp"));
}

TEST_F(RecordFile, AReadOnlyDirectoryIsReportedAndAWritableFileInItIsWrittenInPlace) {
    if (!permissionsAreEnforced()) GTEST_SKIP() << "running as root: permissions are not enforced";
    ASSERT_TRUE(writeMachineRecord(machineWith(1)).ok());
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    PlayerRecord p;
    FileResult r = readPlayerRecord("Ann.pln", p);
    EXPECT_EQ(r.message(), "\"Ann.pln\" could not be read: " + std::generic_category().message(EACCES));
    r = writePlayerRecord("Ann.pln", PlayerRecord{});
    EXPECT_EQ(r.message(), "\"Ann.pln\" could not be written: " + std::generic_category().message(EACCES));
    EXPECT_FALSE(fs::exists("Ann.pln"));

    ASSERT_TRUE(writeMachineRecord(machineWith(2)).ok());
    EXPECT_EQ(fileBytes("Reel.plt"), bytesOf(machineWith(2)));
}

TEST_F(RecordFile, AReadOnlyFileIsReportedAndKept) {
    if (!permissionsAreEnforced()) GTEST_SKIP() << "running as root: permissions are not enforced";
    ASSERT_TRUE(writePlayerRecord("Ann.pln", PlayerRecord{5, 0, 0, 0, 0, 0}).ok());
    fs::permissions("Ann.pln", fs::perms::owner_read);
    const FileResult r = writePlayerRecord("Ann.pln", PlayerRecord{6, 0, 0, 0, 0, 0});
    EXPECT_EQ(r.message(), "\"Ann.pln\" could not be written: " + std::generic_category().message(EACCES));
    PlayerRecord p;
    EXPECT_FALSE(readPlayerRecord("Ann.pln", p).ok());
    fs::permissions("Ann.pln", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(readPlayerRecord("Ann.pln", p).ok());
    EXPECT_EQ(p.SavedCash, 5);
}

TEST_F(RecordFile, ANewPlayerFileIsTwentyZeroBytesAndAnExistingOneKeepsItsRecord) {
    bool existed = true;
    ASSERT_TRUE(createPlayerFile("Ann.pln", existed).ok());
    EXPECT_FALSE(existed);
    EXPECT_EQ(fileBytes("Ann.pln"), ByteVector(20, 0));

    ASSERT_TRUE(writePlayerRecord("Ann.pln", PlayerRecord{15, 40, 35, 0, 0, 0}).ok());
    ASSERT_TRUE(createPlayerFile("Ann.pln", existed).ok());
    EXPECT_TRUE(existed);
    PlayerRecord p;
    ASSERT_TRUE(readPlayerRecord("Ann.pln", p).ok());
    EXPECT_EQ(p.SavedCash, 15);

    EXPECT_EQ(createPlayerFile("../Bob.pln", existed).reason,
              "it is not a file name of the program's directory");
    fs::create_directory("Dir.pln");
    EXPECT_EQ(createPlayerFile("Dir.pln", existed).message(),
              "\"Dir.pln\" could not be created: something that is not a player file has that name");
    EXPECT_TRUE(fs::is_empty("Dir.pln"));
}

TEST_F(RecordFile, RemovingAPlayerFileDeletesOnlyAFile) {
    bool existed = false;
    ASSERT_TRUE(createPlayerFile("Ann.pln", existed).ok());
    ASSERT_TRUE(removePlayerFile("Ann.pln").ok());
    EXPECT_FALSE(fs::exists("Ann.pln"));
    // Gone already: what the player asked for.
    EXPECT_TRUE(removePlayerFile("Ann.pln").ok());

    fs::create_directory("Dir.pln");
    const FileResult r = removePlayerFile("Dir.pln");
    EXPECT_EQ(r.message(), "\"Dir.pln\" could not be removed: " + std::generic_category().message(EISDIR));
    EXPECT_TRUE(fs::is_directory("Dir.pln"));
}

}  // namespace
}  // namespace pelno::test
