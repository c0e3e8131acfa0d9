// The text forms read and write numbers the same way whatever locale the desktop runs in: Qt sets the
// process's locale from the environment, and a comma locale must not turn "2.5" into 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/textforms.h"

namespace pelno {
namespace {

// A German locale, whose decimal sign is the comma, compiled into a directory of the test's own.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pelno-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string make =
            "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' 2>/dev/null";
        if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef or the de_DE source is missing";
        ::setenv("LOCPATH", dir_.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "the locale did not load";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
};

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
    EXPECT_EQ(numberText(2.5), " 2.5");
    EXPECT_EQ(numberText(-0.25), "-0.25");
    EXPECT_EQ(numberText(1234567), " 1234567");
    EXPECT_EQ(leadingNumber("12.5"), 12.5);
    EXPECT_EQ(leadingNumber("1.5e2 coins"), 150);
    EXPECT_EQ(leadingNumber("12,5"), 12);
    EXPECT_EQ(hitRateText(29, 100), " 28% ");
}

}  // namespace
}  // namespace pelno
