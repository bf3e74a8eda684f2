/*
 * Answers a named window operation by looking it up in one table and running its entry on the
 * given window. Entries that change the window are wrapped to answer JSON null; queries answer
 * their value directly. A name outside the table gives no result at all, which the caller can tell
 * from an operation that answered null.
 */
#include "platform/windowing/window_ops.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/windowing/web_window.h"
#include "platform/windowing/window_drag.h"

namespace platform {

namespace {

using Operation = std::function<nlohmann::json(WebWindow&)>;

// An operation that changes the window and answers null.
Operation action(void (*act)(WebWindow&)) {
  return [act](WebWindow& window) {
    act(window);
    return nlohmann::json(nullptr);
  };
}

// Sizes and positions are answered in physical pixels.
int physical(int logical, const WebWindow& window) {
  // Halves round away from zero: 333 at a ratio of 1.5 is 499.5 and answers 500, and -333 answers
  // -500.
  return int(std::lround(logical * window.devicePixelRatioF()));
}

const std::unordered_map<std::string_view, Operation>& operations() {
  // Built on the first call and then kept. The keys are views of string literals, which outlive
  // the table; a view of a temporary string would dangle.
  static const std::unordered_map<std::string_view, Operation> table{
      {"window.minimize", action([](WebWindow& w) { w.showMinimized(); })},
      {"window.maximize", action([](WebWindow& w) { w.showMaximized(); })},
      {"window.unmaximize", action([](WebWindow& w) {
         // Without the check, showNormal would also make a hidden window visible.
         if (w.isMaximized()) w.showNormal();
       })},
      {"window.close", action([](WebWindow& w) { w.close(); })},
      {"window.hide", action([](WebWindow& w) { w.hide(); })},
      {"window.show", action([](WebWindow& w) { w.show(); })},
      {"window.set_focus", action([](WebWindow& w) { w.focus(); })},
      {"window.start_dragging", action([](WebWindow& w) { start_dragging(w); })},
      {"window.is_maximized", [](WebWindow& w) { return nlohmann::json(w.isMaximized()); }},
      {"window.is_minimized", [](WebWindow& w) { return nlohmann::json(w.isMinimized()); }},
      {"window.is_visible", [](WebWindow& w) { return nlohmann::json(w.isVisible()); }},
      {"window.is_focused", [](WebWindow& w) { return nlohmann::json(w.isActiveWindow()); }},
      {"window.title", [](WebWindow& w) { return nlohmann::json(w.windowTitle().toStdString()); }},
      {"window.scale_factor", [](WebWindow& w) { return nlohmann::json(w.devicePixelRatioF()); }},
      {"window.inner_size",
       [](WebWindow& w) {
         return nlohmann::json{{"width", physical(w.width(), w)},
                               {"height", physical(w.height(), w)}};
       }},
      {"window.outer_position",
       [](WebWindow& w) {
         // Counts the window system's frame, which the width and height above leave out.
         const QPoint at = w.frameGeometry().topLeft();
         return nlohmann::json{{"x", physical(at.x(), w)}, {"y", physical(at.y(), w)}};
       }},
  };
  return table;
}

}  // namespace

std::optional<CommandResult> run_window_operation(std::string_view operation, WebWindow& window) {
  const auto found = operations().find(operation);
  if (found == operations().end()) return std::nullopt;
  return CommandResult::value(found->second(window));
}

}  // namespace platform
