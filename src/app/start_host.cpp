/*
 * Brings the player up: a helper thread builds the context, the builder turns it into an
 * application, and running that gives the exit status. startup_step hands the store, the listening
 * log and the stream taps to the app, where the command bodies look them up by type. A start that
 * gets no application logs why and ends with status 0, while on_second_instance is the handler for
 * such starts.
 */
#include "app/start_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "app/commands.h"
#include "app/generated_context.h"
#include "desktop/media_session.h"
#include "desktop/tray.h"
#include "net/address_rule.h"
#include "net/stream_taps.h"
#include "net/transfer.h"
#include "platform/framework/bounded_log.h"
#include "platform/framework/builder.h"
#include "platform/framework/fatal.h"
#include "platform/framework/fatal_notice.h"
#include "platform/framework/large_stack_thread.h"
#include "platform/framework/qt_fatal_messages.h"
#include "platform/framework/quit.h"
#include "station_profile.h"
#include "storage/host_storage.h"
#include "storage/listening_log.h"
#include "window_pair/app_windows.h"

namespace {

constexpr std::size_t kContextThreadStack = std::size_t{8} * 1024 * 1024;

// Built on a thread of its own with a large stack; the main thread keeps the default one.
platform::Context build_context_on_large_stack() {
  // Stays empty when building throws, which is how the code after the thread tells failure from
  // success.
  std::optional<platform::Context> context;
  std::string failure;
  // The lambda writes to this function's locals and they are read right after the call, so the
  // thread must have finished by the time it returns.
  const bool started = platform::run_on_thread_with_stack(kContextThreadStack, [&] {
    // Caught on the helper thread itself, since an exception leaving a thread's function would end
    // the process before the message could be shown.
    try {
      context = build_generated_context();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  });
  if (!started) platform::fatal("unable to create thread with 8MiB stack");
  if (!context) {
    const std::string message =
        "the generated application context failed during creation: " + failure;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    platform::show_fatal_notice(message);
    std::exit(101);
  }
  return std::move(*context);
}

}  // namespace

int start_host(int& argc, char** argv) {
  // Both hooks come first, so that they are in place while the context and the application are
  // built.
  platform::show_qt_fatal_messages();
  platform::bound_log_lines();
  platform::Builder builder;
  builder.open_external()
      .autostart({"--hidden"})
      .single_instance(on_second_instance)
      .os_info()
      .setup(startup_step)
      .commands(dispatch_command);
  platform::Context context = build_context_on_large_stack();

  std::unique_ptr<platform::Application> application;
  try {
    application = builder.build(argc, argv, std::move(context));
  } catch (const std::exception& error) {
    platform::fatal("error while running " + std::string(station::kAppName) + ": " + error.what());
  }
  if (!application) {
    // Another copy runs and has been handed this start, or this start only asked it to quit.
    const bool asked_to_quit = std::find(argv + std::min(argc, 1), argv + argc,
                                         std::string_view(platform::kQuitArgument)) != argv + argc;
    // The search skips the program's own name; std::min keeps its range valid when argc is 0. The
    // answer only chooses the logged reason.
    log_quit(asked_to_quit ? "quit argument" : "handed to the running copy");
    return 0;
  }
  return application->run();
}

std::optional<std::string> startup_step(platform::App& app) {
  app.manage(std::make_shared<Storage>(storage_path(app.data_dir())));
  // The app and the loading task share ownership, so the log lives until the task is done with it.
  auto log = std::make_shared<ListeningLog>(ListeningLog::path_in(app.data_dir()),
                                            [] { return std::chrono::system_clock::now(); });
  app.manage(log);
  // Before any of the log's commands, which run on the same single worker after it.
  app.tasks().spawn(platform::TaskQueue::Files, [log] { log->load(); });
  app.manage(std::make_shared<StreamTaps>(station_address_rule()));

  // An error here ends the step early: no shutdown handler is registered and the main window gets
  // no close handler.
  if (std::optional<std::string> error = build_tray(app)) return error;
  app.on_shutdown([&app] {
    hide_tray(app);
    cancel_all_transfers();
  });

  // The close handler and the quit shortcut attach to this window, so its absence is fatal.
  platform::WebWindow* main = app.window(kMainWindow);
  if (main == nullptr) platform::fatal("the main window is missing at start-up");
  install_main_close_handler(app, *main);
  install_quit_shortcut(app, *main);
  start_media_session(app);
  return std::nullopt;
}

// Looks for the quit argument after the program name, args[0]; an empty list is searched from its
// beginning and simply shows the window.
void on_second_instance(platform::App& app, const std::vector<std::string>& args,
                        const std::string& /*cwd*/) {
  // The installer asks the player to quit before it replaces or removes its files.
  if (std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), platform::kQuitArgument) !=
      args.end()) {
    quit_player(app, QuitCause::SecondStart);
    return;
  }
  show_main_window(app);
}
