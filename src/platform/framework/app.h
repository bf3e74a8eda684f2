// The application object: it owns the context, the windows by label, the registered state, the
// web profile and the asynchronous runtime for the life of the process. Everything but tasks()
// is for the event-loop thread.
#pragma once

#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/desktop_integration/autostart.h"
#include "platform/framework/context.h"
#include "platform/framework/invocation.h"
#include "platform/framework/tasks.h"

class QWebEngineProfile;

namespace platform {

class WebWindow;

// The facilities registered with the application; an operation of a facility that was not
// registered is not found.
struct Facilities {
  bool open_external = false;
  std::optional<Autostart> autostart;
  bool os_info = false;
};

class App;

// The host's command table: answers false when the name is not one of its commands.
using CommandHandler = std::function<bool(App&, Invocation&)>;

class App {
 public:
  App(Context context, std::filesystem::path data_dir, Facilities facilities,
      CommandHandler commands);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const Context& context() const { return context_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  const Facilities& facilities() const { return facilities_; }
  TaskRuntime& tasks() { return tasks_; }

  // Nothing when no window has the label.
  WebWindow* window(const QString& label) const;
  // Builds, shows and loads a window; fails when its label is taken.
  std::optional<std::string> create_window(const WindowSettings& settings);

  // Sends an event to every window whose page is on our origin, naming the window that caused it
  // (empty when the host itself does).
  void emit_all(const QString& event, const QString& payload_json,
                const QString& sender = {}) const;

  // Routes a call from a window: framework operations, then the host's command table.
  void dispatch(Invocation call);

  void exit(int code);

  // Work for the moment the event loop has ended, before anything is torn down: what the user
  // sees go (the tray icon) and what could hold up the end (transfers in flight).
  void on_shutdown(std::function<void()> hook) { shutdown_hooks_.push_back(std::move(hook)); }
  void run_shutdown_hooks();

  template <typename T>
  void manage(std::shared_ptr<T> state) {
    states_.insert_or_assign(std::type_index(typeid(T)), std::move(state));
  }
  template <typename T>
  T* state() const {
    const auto found = states_.find(std::type_index(typeid(T)));
    return found == states_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

 private:
  Context context_;
  std::filesystem::path data_dir_;
  Facilities facilities_;
  CommandHandler commands_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  std::vector<std::function<void()>> shutdown_hooks_;
  std::unique_ptr<QWebEngineProfile> profile_;  // made with the first window
  std::map<QString, QPointer<WebWindow>> windows_;
  TaskRuntime tasks_;  // destroyed first: running tasks end while the rest still exists
};

}  // namespace platform
