// The embedded UI files, served by exact path on our origin.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

struct Asset {
  QByteArray media_type;
  QByteArray body;  // decompressed; documents already carry the content policy
};

// Keyed by absolute path, e.g. "/index.html".
using AssetTable = std::unordered_map<std::string, Asset>;

// The media type served for a path, by its extension.
std::string_view media_type_for(std::string_view path);

// Every file under the resource folder `root` (e.g. ":/renderer"), decompressed; HTML documents
// get `policy` as their content-security policy.
AssetTable load_assets(const QString& root, std::string_view policy);

}  // namespace platform
