// The host answers exactly the commands and operations of the bridge protocol's table, the table
// the UI calls them by.
#include "bridge_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "platform/framework/permissions.h"

namespace {

std::vector<std::string_view> sorted(std::vector<std::string_view> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BridgeProtocol, HostCommandsAreTheTablesCommands) {
  std::vector<std::string_view> table;
  for (const bridge::Command& command : bridge::command::kAll) table.push_back(command.name);
  EXPECT_EQ(sorted(host_command_names()), sorted(table));
}

TEST(BridgeProtocol, EveryOperationTheDocumentsCallIsGranted) {
  for (const bridge::Command& operation : bridge::operation::kAll) {
    EXPECT_TRUE(platform::is_granted(operation.name)) << operation.name;
  }
}

}  // namespace
