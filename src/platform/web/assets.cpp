/*
 * Reads the UI files under a resource folder into a table in memory. A file's path decides its
 * media type, and the type decides whether the policy is written into its body.
 */
#include "platform/web/assets.h"

#include <QDirIterator>
#include <QFile>
#include <array>
#include <utility>

#include "platform/web/document_policy.h"

namespace platform {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMediaTypes{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".css", "text/css"},
    {".png", "image/png"},
    {".json", "application/json"},
}};

constexpr std::string_view kDocumentType = "text/html";

}  // namespace

std::string_view media_type_for(std::string_view path) {
  for (const auto& [extension, type] : kMediaTypes) {
    // The comparison is case-sensitive: "/A.PNG" falls through to the general type below.
    if (path.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

AssetTable load_assets(const QString& root, std::string_view policy) {
  AssetTable table;
  QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString resource = files.next();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Cutting ":/renderer" off ":/renderer/index.html" leaves "/index.html". A root ending in a
    // slash would cost the key its leading one.
    const std::string path = resource.mid(root.size()).toStdString();
    const std::string_view type = media_type_for(path);
    QByteArray body = file.readAll();
    if (type == kDocumentType) body = insert_policy_meta(body, policy);
    table.emplace(path, Asset{QByteArray(type.data(), qsizetype(type.size())), std::move(body)});
  }
  return table;
}

}  // namespace platform
