#include "platform/web/web_profile.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <tuple>

#include "platform/files/app_data_dir.h"
#include "platform/text/qt_text.h"
#include "platform/web/app_origin.h"
#include "platform/web/asset_scheme.h"
#include "platform/web/frame_audio_guard.h"
#include "platform/web/frame_storage.h"
#include "platform/web/page_script.h"

namespace platform {

std::unique_ptr<QWebEngineProfile> make_web_profile(const Context& context,
                                                    const std::filesystem::path& data_dir) {
  // The engine's storage and caches stay on this machine (Windows: local AppData); on Linux
  // that is the data folder itself.
  const std::filesystem::path engine_dir =
      app_local_dir(context.identity.identifier).value_or(data_dir) / "webview";
  // Before the engine opens the folder: the station's pages start each run with nothing stored.
  clear_frame_storage(engine_dir);
  auto profile = std::make_unique<QWebEngineProfile>(to_qstring(context.identity.identifier));
  const QString engine_path = QString::fromStdU16String(engine_dir.u16string());
  profile->setPersistentStoragePath(engine_path);
  profile->setCachePath(engine_path);
  refuse_frame_storage(*profile);

  QWebEngineSettings* settings = profile->settings();
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
  // A script may open a window only in answer to a user's click; the engine blocks the rest.
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

  profile->installUrlSchemeHandler(QByteArray(kAppScheme.data(), qsizetype(kAppScheme.size())),
                                   new AssetSchemeHandler(context.assets, profile.get()));

  QWebEngineScript script;
  script.setName(kPageScriptName);
  script.setSourceCode(to_qstring(context.page_script));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);  // frames from other servers get no bridge
  profile->scripts()->insert(script);

  for (const auto& [name, source, world] :
       {std::tuple{kFrameAudioGuardName, make_frame_audio_guard(),
                   QWebEngineScript::ApplicationWorld},
        std::tuple{kFramePageAudioGuardName, make_frame_page_audio_guard(),
                   QWebEngineScript::MainWorld}}) {
    QWebEngineScript guard;
    guard.setName(name);
    guard.setSourceCode(to_qstring(source));
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setWorldId(world);
    guard.setRunsOnSubFrames(true);
    profile->scripts()->insert(guard);
  }
  return profile;
}

}  // namespace platform
