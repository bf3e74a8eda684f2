// The "app" scheme on which the embedded UI is served (app://localhost/...).
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "platform/web/assets.h"

namespace platform {

// Must run before the QApplication is created.
void register_app_scheme();

class AssetSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  AssetSchemeHandler(const AssetTable& assets, QObject* parent);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const AssetTable& assets_;
};

}  // namespace platform
