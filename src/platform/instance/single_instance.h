// One running copy per user: a later copy hands its arguments and working directory to the
// running one and ends once that copy answers; one that is quitting does not answer, and the later
// copy takes its place. The socket lives in a folder that only the user can enter, and only a
// peer of the same user is handed anything.
#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance/instance_lock.h"

namespace platform {

// The argument of a start that asks the running copy to quit; such a start never runs itself.
inline constexpr const char* kQuitArgument = "--quit";

using SecondInstanceHandler =
    std::function<void(const std::vector<std::string>& args, const std::string& cwd)>;

class SingleInstance : public QObject {
 public:
  // Becomes the running copy and calls `on_second_instance` (on the event-loop thread) for each
  // later start. Nothing when another copy of this user runs: it has been handed this start
  // already. When the socket's name cannot be had safely, this copy runs on alone.
  static std::unique_ptr<SingleInstance> claim(const std::string& identifier,
                                               SecondInstanceHandler on_second_instance);

 private:
  explicit SingleInstance(SecondInstanceHandler on_second_instance);
  void accept_connection();
  void take_start(QLocalSocket& socket);

  std::unique_ptr<InstanceLock> lock_;  // released after the server has closed
  QLocalServer server_;
  SecondInstanceHandler on_second_instance_;
};

}  // namespace platform
