/*
 * Gathers what the application needs before it starts, from the station's constants and the
 * embedded files. The steps in build_generated_context form a chain: the page script's hash goes
 * into the content policy, and that policy goes into the loading of the UI files. A failure leaves
 * as an exception for the caller to report.
 */
#include "app/generated_context.h"

#include <stdexcept>

#include "default_window_icon.h"
#include "platform/web/document_policy.h"
#include "platform/web/page_script.h"
#include "station_content_policy.h"
#include "station_profile.h"
#include "window_pair/app_windows.h"
#include "window_pair/station_names.h"

namespace {

platform::WindowSettings main_window() {
  platform::WindowSettings settings;
  settings.label = kMainWindow;
  settings.route = "index.html";
  settings.title = station_title();
  settings.size = QSize(1280, 800);
  settings.minimum_size = QSize(800, 600);
  settings.decorations = false;  // the UI draws its own title bar
  settings.centered = true;
  return settings;
}

QImage default_window_icon() {
  // This constructor only refers to the generated array, four bytes to a pixel, hence the deep
  // copy below.
  QImage icon(kDefaultWindowIconRgba.data(), kDefaultWindowIconWidth, kDefaultWindowIconHeight,
              QImage::Format_RGBA8888);
  return icon.copy();  // own the pixels
}

}  // namespace

platform::Context build_generated_context() {
  platform::Context context;
  context.identity = {std::string(station::kProductName), std::string(station::kVersion),
                      std::string(station::kIdentifier),  std::string(station::kPackageName),
                      std::string(station::kDescription), std::string(station::kCompanyName)};
  context.windows = {main_window()};
  context.page_script = platform::make_page_script();
  // The hash covers the script's exact text, so the script must not change after this.
  context.content_policy = platform::with_script_source(
      station_policy::kContentPolicy, platform::sha256_source(context.page_script));
  context.assets = platform::load_assets(QStringLiteral(":/renderer"), context.content_policy);
  if (!context.assets.contains("/index.html")) {
    throw std::runtime_error("the embedded UI has no /index.html");
  }
  context.default_window_icon = default_window_icon();
  return context;
}
