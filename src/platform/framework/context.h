// Everything the application knows before it runs, built once at start-up.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/web/assets.h"
#include "platform/windowing/window_settings.h"

namespace platform {

struct AppIdentity {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the data folder, the web profile and the single-instance key
  std::string package_name;
  std::string description;
  std::string company_name;
};

struct Context {
  AppIdentity identity;
  std::vector<WindowSettings> windows;  // created when the event loop is ready
  std::string page_script;              // put into the main frame of every page
  std::string content_policy;           // of served documents, with the page script's digest
  AssetTable assets;
  QImage default_window_icon;
};

}  // namespace platform
