// The persistent web profile shared by our windows.
#pragma once

#include <QWebEngineProfile>
#include <filesystem>
#include <memory>

#include "platform/framework/context.h"

namespace platform {

// Named after the identifier, its data (local storage, cache) under data_dir; serves the assets
// on our scheme and puts the page script into every page's main frame.
std::unique_ptr<QWebEngineProfile> make_web_profile(const Context& context,
                                                    const std::filesystem::path& data_dir);

}  // namespace platform
