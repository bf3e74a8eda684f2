// Assembles the application: facilities in the order they are registered, the start-up step and
// the command table; then builds it and runs the event loop.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/app.h"
#include "platform/framework/context.h"
#include "platform/instance/single_instance.h"

namespace platform {

// Runs once when the loop is ready and the configured windows exist; an error text ends the
// program.
using SetupStep = std::function<std::optional<std::string>(App&)>;
using AppSecondInstanceHandler =
    std::function<void(App&, const std::vector<std::string>& args, const std::string& cwd)>;

class Application;

class Builder {
 public:
  Builder& open_external();
  Builder& autostart(std::vector<std::string> launch_args);
  Builder& single_instance(AppSecondInstanceHandler handler);
  Builder& os_info();
  Builder& setup(SetupStep step);
  Builder& commands(CommandHandler handler);

  // Initialises the facilities in their order. Nothing in a second copy of the program: it has
  // handed over to the first and is to end with status 0. Throws std::runtime_error on failure.
  std::unique_ptr<Application> build(int& argc, char** argv, Context context);

 private:
  enum class Facility { OpenExternal, Autostart, SingleInstance, OsInfo };

  std::vector<Facility> order_;
  std::vector<std::string> autostart_args_;
  AppSecondInstanceHandler on_second_instance_;
  SetupStep setup_;
  CommandHandler commands_;
};

class Application {
 public:
  Application(std::unique_ptr<QApplication> qt, std::unique_ptr<SingleInstance> single_instance,
              std::unique_ptr<App> app, SetupStep setup);

  // Creates the configured windows, runs the start-up step, and then the event loop until an
  // exit request; answers the exit status.
  int run();

 private:
  // Destroyed in reverse: the windows, tray and profile go before the QApplication.
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<SingleInstance> single_instance_;
  std::unique_ptr<App> app_;
  SetupStep setup_;
};

}  // namespace platform
