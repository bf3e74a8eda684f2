/*
 * Builds the command that a login entry runs: the running executable's path, looked up anew at
 * each call, followed by the stored launch arguments.
 */
#include "platform/desktop_integration/autostart.h"

#include <QCoreApplication>

namespace platform {

Autostart::Autostart(std::string product_name, std::vector<std::string> launch_args)
    : name_(std::move(product_name)), launch_args_(std::move(launch_args)) {}

std::vector<std::string> Autostart::command() const {
  std::vector<std::string> command{QCoreApplication::applicationFilePath().toStdString()};
  command.insert(command.end(), launch_args_.begin(), launch_args_.end());
  return command;
}

}  // namespace platform
