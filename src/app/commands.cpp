#include "app/commands.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "bridge_protocol.h"
#include "desktop/media_session.h"
#include "desktop/notice.h"
#include "desktop/song_notification.h"
#include "desktop/tray.h"
#include "net/address_rule.h"
#include "net/fetch.h"
#include "net/stream_taps.h"
#include "platform/desktop_integration/os_info.h"
#include "platform/framework/command_args.h"
#include "platform/text/whole_number.h"
#include "platform/windowing/web_window.h"
#include "storage/host_storage.h"
#include "storage/listening_log.h"
#include "storage/save_log_csv.h"
#include "window_pair/app_windows.h"
#include "window_pair/relay.h"

using platform::App;
using platform::CommandResult;
using platform::Invocation;

namespace {

using Args = std::vector<std::string>;
// The body gets the label of the window that called ("main", "mini"; empty once it is gone).
using Body = std::function<CommandResult(App&, const Args&, const QString& caller)>;

// A task runs on the workers of its queue; window tasks never wait behind fetches, and the
// listening log's file work never holds up the event loop. A deferred command starts on the
// event-loop thread and answers there when it is ready, without holding up the loop or a worker
// meanwhile.
enum class Kind { Immediate, NetworkTask, WindowTask, FileTask, Deferred };

// A deferred command's body gets the call itself, to settle it exactly once on the event-loop
// thread, now or later.
using DeferredBody = std::function<void(App&, const Args&, const Invocation& call)>;

struct Command {
  bridge::Command protocol;  // its name and argument keys
  Kind kind;
  Body body;                   // of every kind but Deferred
  DeferredBody deferred = {};  // of Deferred
};

// The store commands' body, given the registered store.
Body with_storage(std::function<CommandResult(Storage&, const Args&)> body) {
  return [body = std::move(body)](App& app, const Args& args, const QString&) {
    auto* storage = app.state<Storage>();
    if (storage == nullptr) return CommandResult::failure("state Storage is not registered");
    return body(*storage, args);
  };
}

// The listening log's commands' body, given the registered log.
Body with_listening_log(std::function<CommandResult(ListeningLog&, const Args&)> body) {
  return [body = std::move(body)](App& app, const Args& args, const QString&) {
    auto* log = app.state<ListeningLog>();
    if (log == nullptr) return CommandResult::failure("state ListeningLog is not registered");
    return body(*log, args);
  };
}

// The stream taps' commands' body, given the registered taps.
DeferredBody with_stream_taps(
    std::function<void(StreamTaps&, const Args&, const Invocation& call)> body) {
  return [body = std::move(body)](App& app, const Args& args, const Invocation& call) {
    auto* taps = app.state<StreamTaps>();
    if (taps == nullptr) {
      call.settle(CommandResult::failure("state StreamTaps is not registered"));
      return;
    }
    body(*taps, args, call);
  };
}

// The page's snapshot holds a few texts and at most one picture carried in its address; a larger
// one is no snapshot of ours, and parsing it would hold up the event loop.
constexpr std::size_t kMaxSnapshotBytes =
    bridge::limit::kDataPictureBytes + std::size_t{256} * 1024;

// A page of the log: the time before which it starts ("" for the newest), and how many entries.
CommandResult heard_page(const ListeningLog& log, const Args& args) {
  const std::optional<std::int64_t> before =
      args[0].empty() ? std::nullopt : parse_whole_number(args[0]);
  const std::optional<std::int64_t> limit = parse_whole_number(args[1]);
  if ((!args[0].empty() && !before) || !limit || *limit < 1) {
    return CommandResult::failure("before and limit: expected whole numbers");
  }
  HeardPage page =
      log.page(before, std::min(static_cast<std::size_t>(*limit), ListeningLog::kMaxPageEntries));
  return CommandResult::value(
      nlohmann::json{{"entries", std::move(page.entries)}, {"more", page.more}});
}

CommandResult null_result() { return CommandResult::value(nullptr); }

CommandResult from_failure(const std::optional<std::string>& failure) {
  return failure ? CommandResult::failure(*failure) : null_result();
}

CommandResult value_or_null(const std::optional<std::string>& value) {
  return value ? CommandResult::value(*value) : null_result();
}

// A save that did not reach the disk is told to the caller: the value lasts only for this run.
CommandResult saved_or_failure(const StorageFailure& failure) {
  return failure ? CommandResult::failure(*failure) : CommandResult::value(true);
}

const std::vector<Command>& table() {
  static const std::vector<Command> commands{
      {bridge::command::kGetPlatform, Kind::Immediate,
       [](App&, const Args&, const QString&) {
         return CommandResult::value(platform::node_platform_name());
       }},
      {bridge::command::kFetchJson, Kind::NetworkTask,
       [](App&, const Args& args, const QString&) {
         FetchOutcome outcome = fetch_json(args[0], station_address_rule());
         return outcome.ok ? CommandResult::value(outcome.value)
                           : CommandResult::failure(std::move(outcome.error));
       }},
      {bridge::command::kStoreSet, Kind::Immediate,
       with_storage([](Storage& storage, const Args& args) {
         return saved_or_failure(storage.set(args[0], args[1]));
       })},
      {bridge::command::kStoreGet, Kind::Immediate,
       with_storage(
           [](Storage& storage, const Args& args) { return value_or_null(storage.get(args[0])); })},
      {bridge::command::kStoreRemove, Kind::Immediate,
       with_storage([](Storage& storage, const Args& args) {
         return saved_or_failure(storage.remove(args[0]));
       })},
      {bridge::command::kListeningLogAdd, Kind::FileTask,
       with_listening_log([](ListeningLog& log, const Args& args) {
         // Milliseconds since 1970, as text like every argument.
         const std::optional<std::int64_t> heard_at = parse_whole_number(args[2]);
         if (!heard_at) return CommandResult::failure("heardAt: expected whole milliseconds");
         HeardAdded added = log.add({args[0], args[1], *heard_at, args[3]});
         // The page shows the entry as the log keeps it, without listing the log again.
         return added.failure ? CommandResult::failure(*added.failure)
                              : CommandResult::value(added.entry);
       })},
      {bridge::command::kListeningLogPage, Kind::FileTask, with_listening_log(heard_page)},
      {bridge::command::kListeningLogClear, Kind::FileTask,
       with_listening_log(
           [](ListeningLog& log, const Args&) { return saved_or_failure(log.clear()); })},
      {bridge::command::kListeningLogSaveCsv, Kind::Deferred, nullptr,
       [](App& app, const Args&, const Invocation& call) { save_listening_log_csv(app, call); }},
      {bridge::command::kRelayRadioState, Kind::Immediate,
       [](App& app, const Args& args, const QString& caller) {
         if (args[0].size() > kMaxSnapshotBytes) {
           return CommandResult::failure("json: larger than a snapshot can be");
         }
         relay_radio_state(app, args[0], caller);
         media_session_saw_snapshot(app, args[0]);
         return null_result();
       }},
      {bridge::command::kRelayFreqData, Kind::Immediate,
       [](App& app, const Args& args, const QString& caller) {
         relay_freq_data(app, args[0], caller);
         return null_result();
       }},
      {bridge::command::kRelayRadioCommand, Kind::Immediate,
       [](App& app, const Args& args, const QString& caller) {
         relay_radio_command(app, args[0], caller);
         return null_result();
       }},
      {bridge::command::kRequestRadioState, Kind::Immediate,
       [](App& app, const Args&, const QString& caller) {
         request_radio_state(app, caller);
         return null_result();
       }},
      {bridge::command::kShowSongNotification, Kind::Immediate,
       [](App& app, const Args& args, const QString&) {
         show_song_notification(app, args[0], args[1], args[2]);
         return null_result();
       }},
      {bridge::command::kShowNotice, Kind::Immediate,
       [](App& app, const Args& args, const QString&) {
         show_notice(app, args[0], args[1]);
         return null_result();
       }},
      {bridge::command::kSetTrayTooltip, Kind::Immediate,
       [](App& app, const Args& args, const QString&) {
         set_tray_tooltip(app, args[0]);
         return null_result();
       }},
      {bridge::command::kStreamTapOpen, Kind::Deferred, nullptr,
       with_stream_taps([](StreamTaps& taps, const Args& args, const Invocation& call) {
         call.settle(taps.open(call.caller.data(), args[0]));
       })},
      {bridge::command::kStreamTapRead, Kind::Deferred, nullptr,
       with_stream_taps([](StreamTaps& taps, const Args& args, const Invocation& call) {
         taps.read(args[0], call.settle);
       })},
      {bridge::command::kStreamTapClose, Kind::Deferred, nullptr,
       with_stream_taps([](StreamTaps& taps, const Args& args, const Invocation& call) {
         call.settle(taps.close(args[0]));
       })},
      {bridge::command::kCreateMiniPlayer, Kind::WindowTask,
       [](App& app, const Args&, const QString&) { return from_failure(create_mini_player(app)); }},
      {bridge::command::kCloseMiniPlayer, Kind::WindowTask,
       [](App& app, const Args&, const QString&) { return from_failure(close_mini_player(app)); }},
  };
  return commands;
}

CommandResult run(const Command& command, App& app, const Invocation& call, const QString& caller) {
  const platform::DecodedArgs args =
      platform::decode_string_args(command.protocol.name, call.args, command.protocol.keys);
  if (args.failure) return CommandResult::failure(*args.failure);
  return command.body(app, args.values, caller);
}

platform::TaskQueue queue_of(Kind kind) {
  switch (kind) {
    case Kind::WindowTask:
      return platform::TaskQueue::Window;
    case Kind::FileTask:
      return platform::TaskQueue::Files;
    case Kind::Immediate:
    case Kind::NetworkTask:
    case Kind::Deferred:
      break;
  }
  return platform::TaskQueue::Network;
}

void start_deferred(const Command& command, App& app, const Invocation& call) {
  const platform::DecodedArgs args =
      platform::decode_string_args(command.protocol.name, call.args, command.protocol.keys);
  if (args.failure) {
    call.settle(CommandResult::failure(*args.failure));
    return;
  }
  command.deferred(app, args.values, call);
}

}  // namespace

std::vector<std::string_view> host_command_names() {
  std::vector<std::string_view> names;
  for (const Command& command : table()) names.push_back(command.protocol.name);
  return names;
}

bool dispatch_command(App& app, Invocation& call) {
  const auto found = std::find_if(table().begin(), table().end(), [&](const Command& command) {
    return command.protocol.name == call.command;
  });
  if (found == table().end()) return false;
  const Command& command = *found;
  // Read here, on the event-loop thread, where the window lives.
  const QString caller = call.caller ? call.caller->label() : QString();
  if (command.kind == Kind::Deferred) {
    start_deferred(command, app, call);
    return true;
  }
  if (command.kind == Kind::Immediate) {
    call.settle(run(command, app, call, caller));
    return true;
  }
  app.tasks().spawn(queue_of(command.kind), [&app, &command, call, caller] {
    CommandResult result = run(command, app, call, caller);
    app.tasks().post([call, result = std::move(result)] { call.settle(result); });
  });
  return true;
}
