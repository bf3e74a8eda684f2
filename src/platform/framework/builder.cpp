#include "platform/framework/builder.h"

#include <QIcon>
#include <QTimer>
#include <stdexcept>

#include "platform/desktop_integration/assistive_technology.h"
#include "platform/files/app_data_dir.h"
#include "platform/framework/fatal.h"
#include "platform/instance/process_identity.h"
#include "platform/text/qt_text.h"
#include "platform/web/asset_scheme.h"
#include "platform/web/engine_allocator.h"
#include "platform/web/engine_flags.h"
#include "platform/windowing/app_icon.h"

namespace platform {

Builder& Builder::open_external() {
  order_.push_back(Facility::OpenExternal);
  return *this;
}

Builder& Builder::autostart(std::vector<std::string> launch_args) {
  order_.push_back(Facility::Autostart);
  autostart_args_ = std::move(launch_args);
  return *this;
}

Builder& Builder::single_instance(AppSecondInstanceHandler handler) {
  order_.push_back(Facility::SingleInstance);
  on_second_instance_ = std::move(handler);
  return *this;
}

Builder& Builder::os_info() {
  order_.push_back(Facility::OsInfo);
  return *this;
}

Builder& Builder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

Builder& Builder::commands(CommandHandler handler) {
  commands_ = std::move(handler);
  return *this;
}

std::unique_ptr<Application> Builder::build(int& argc, char** argv, Context context) {
  register_app_scheme();
  add_engine_flags();
  tune_engine_allocator();
  set_process_identity(context.identity.identifier);
  auto qt = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(to_qstring(context.identity.product_name));
  QApplication::setApplicationVersion(to_qstring(context.identity.version));
  QApplication::setOrganizationName(to_qstring(context.identity.company_name));
  // Closing or hiding windows never ends the program; only an exit request does.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(app_icon(context.default_window_icon));

  Facilities facilities;
  std::unique_ptr<SingleInstance> single_instance;
  // The handler runs only once the loop runs, by when the application exists.
  auto app_cell = std::make_shared<App*>(nullptr);
  for (const Facility facility : order_) {
    switch (facility) {
      case Facility::OpenExternal:
        facilities.open_external = true;
        break;
      case Facility::Autostart:
        facilities.autostart.emplace(context.identity.product_name, autostart_args_);
        break;
      case Facility::SingleInstance:
        single_instance = SingleInstance::claim(
            context.identity.identifier,
            [handler = on_second_instance_, app_cell](const auto& args, const auto& cwd) {
              handler(**app_cell, args, cwd);
            });
        if (!single_instance) return nullptr;
        // A start that only asks the running copy to quit (as the installer does) has nothing to
        // do when no copy runs.
        if (QCoreApplication::arguments().contains(QLatin1String(kQuitArgument))) return nullptr;
        break;
      case Facility::OsInfo:
        facilities.os_info = true;
        break;
    }
  }
  // Asked only by the copy that goes on to start, so a second start hands over at once.
  if (assistive_technology_running()) add_accessibility_engine_flag();

  std::optional<std::filesystem::path> data_dir = app_data_dir(context.identity.identifier);
  if (!data_dir) fatal("failed to resolve app data dir");
  auto app = std::make_unique<App>(std::move(context), std::move(*data_dir), std::move(facilities),
                                   commands_);
  *app_cell = app.get();
  return std::make_unique<Application>(std::move(qt), std::move(single_instance), std::move(app),
                                       setup_);
}

Application::Application(std::unique_ptr<QApplication> qt,
                         std::unique_ptr<SingleInstance> single_instance, std::unique_ptr<App> app,
                         SetupStep setup)
    : qt_(std::move(qt)),
      single_instance_(std::move(single_instance)),
      app_(std::move(app)),
      setup_(std::move(setup)) {}

int Application::run() {
  QTimer::singleShot(0, qt_.get(), [this] {
    for (const WindowSettings& settings : app_->context().windows) {
      if (const std::optional<std::string> error = app_->create_window(settings)) fatal(*error);
    }
    if (setup_) {
      if (const std::optional<std::string> error = setup_(*app_)) fatal(*error);
    }
  });
  const int status = QApplication::exec();
  // A start from now on must not be handed to this ending copy: it becomes the running one.
  single_instance_.reset();
  app_->run_shutdown_hooks();
  return status;
}

}  // namespace platform
