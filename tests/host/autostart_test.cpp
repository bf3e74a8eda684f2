/*
 * Checks two things: how a command is turned into the Exec value of a desktop entry, and how the
 * login entry is written, noticed and deleted. The first is a table of commands and expected
 * texts. The second points XDG_CONFIG_HOME at a temporary folder, so real files are used without
 * touching the user's own session. The expected Exec line there is built with the function the
 * table checks, so the table alone pins down the quoting.
 */
#include "platform/desktop_integration/autostart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/desktop_integration/desktop_entry.h"

namespace {

struct ExecCase {
  std::vector<std::string> command;
  std::string exec;
};

class DesktopEntryExecTest : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryExecTest, QuotesAndEscapesEachArgument) {
  EXPECT_EQ(platform::desktop_entry_exec(GetParam().command), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DesktopEntryExecTest,
    testing::Values(ExecCase{{"/usr/bin/velmirana-fm-desktop", "--hidden"},
                             "/usr/bin/velmirana-fm-desktop --hidden"},
                    ExecCase{{"/opt/Velmirana FM/velmirana-fm-desktop", "--hidden"},
                             R"("/opt/Velmirana FM/velmirana-fm-desktop" --hidden)"},
                    ExecCase{{R"(/home/a/My "Radio"/app)", "--hidden"},
                             R"("/home/a/My \\"Radio\\"/app" --hidden)"},
                    ExecCase{{R"(/home/a/back\slash/app)"}, R"("/home/a/back\\\\slash/app")"},
                    ExecCase{{"/home/a/$HOME`x`/app"}, R"("/home/a/\\$HOME\\`x\\`/app")"},
                    ExecCase{{"/home/a/100%/app"}, "/home/a/100%%/app"},
                    ExecCase{{"/home/a/it's/app"}, R"("/home/a/it's/app")"},
                    ExecCase{{"/home/a/new\nline/app"}, R"("/home/a/new\nline/app")"}));

class AutostartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_home_.isValid());
    previous_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config_home_.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }

  QString entry_path() const { return config_home_.path() + "/autostart/Velmirana FM.desktop"; }

  QTemporaryDir config_home_;
  QByteArray previous_;
  // Built with the fixture, before SetUp changes XDG_CONFIG_HOME, so these tests need the folder
  // to be looked up at each call and not kept from construction.
  platform::Autostart autostart_{"Velmirana FM", {"--hidden"}};
};

TEST_F(AutostartTest, EnableWritesTheLoginEntryThatRunsThisExecutableHidden) {
  ASSERT_FALSE(autostart_.is_enabled());
  ASSERT_TRUE(autostart_.enable());
  EXPECT_TRUE(autostart_.is_enabled());
  QFile entry(entry_path());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const std::string text = entry.readAll().toStdString();
  EXPECT_NE(text.find("Exec=" +
                      platform::desktop_entry_exec(
                          {QCoreApplication::applicationFilePath().toStdString(), "--hidden"}) +
                      "\n"),
            std::string::npos)
      << text;
  // The leading line break keeps a key that merely ends in Name, such as GenericName, from
  // matching.
  EXPECT_NE(text.find("\nName=Velmirana FM\n"), std::string::npos);
}

TEST_F(AutostartTest, DisableRemovesTheEntryAndIsEnabledReadsTheSystem) {
  ASSERT_TRUE(autostart_.enable());
  ASSERT_TRUE(QFile::remove(entry_path()));  // removed behind our back
  EXPECT_FALSE(autostart_.is_enabled());
  // Writes the entry again after the outside removal, so that disable() has a file to delete.
  ASSERT_TRUE(autostart_.enable());
  EXPECT_TRUE(autostart_.disable());
  EXPECT_FALSE(QFile::exists(entry_path()));
  EXPECT_TRUE(autostart_.disable());  // already off
}

TEST_F(AutostartTest, FailsWhenTheEntryCannotBeWritten) {
  // Opening for writing creates a plain file at the folder's path, so the folder cannot be made,
  // whatever rights the user running the test has.
  QFile blocker(config_home_.path() + "/autostart");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  EXPECT_FALSE(autostart_.enable());
  EXPECT_FALSE(autostart_.is_enabled());
}

}  // namespace
