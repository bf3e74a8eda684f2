// Start at login: the system's per-user entry that runs this executable with fixed arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Autostart {
 public:
  Autostart(std::string product_name, std::vector<std::string> launch_args);

  // Each answers false when the system refused; is_enabled asks the system every time.
  bool enable() const;
  bool disable() const;
  bool is_enabled() const;

 private:
  std::vector<std::string> command() const;  // the executable's full path, then the arguments

  std::string name_;
  std::vector<std::string> launch_args_;
};

}  // namespace platform
