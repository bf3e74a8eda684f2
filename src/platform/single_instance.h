// One running copy per user: a later copy hands its arguments and working directory to the
// running one and ends.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using SecondInstanceHandler =
    std::function<void(const std::vector<std::string>& args, const std::string& cwd)>;

class SingleInstance : public QObject {
 public:
  // Becomes the running copy and calls `on_second_instance` (on the event-loop thread) for each
  // later start. Nothing when another copy runs: it has been handed this start already. Throws
  // when neither is possible.
  static std::unique_ptr<SingleInstance> claim(const std::string& identifier,
                                               SecondInstanceHandler on_second_instance);

 private:
  explicit SingleInstance(SecondInstanceHandler on_second_instance);
  void accept_connection();

  QLocalServer server_;
  SecondInstanceHandler on_second_instance_;
};

}  // namespace platform
