// Media controls on Windows: the System Media Transport Controls of the main window (media keys,
// the volume flyout and the lock screen), through C++/WinRT. MSVC must have the Windows SDK's
// C++/WinRT headers; only MinGW (the Linux check of this file) compiles the branch without them.
// A WinRT call reports failure by throwing: none of it may reach the event loop, which would end
// the player, so every call from here into WinRT is caught and the controls only stop updating.
#include <QWidget>

#include "platform/desktop_integration/media_controls.h"

#if __has_include(<winrt/Windows.Media.h>)

#include <windows.h>
// After windows.h, which they need; IUnknown before C++/WinRT, for its classic COM interop.
#include <systemmediatransportcontrolsinterop.h>
#include <unknwn.h>
#include <winrt/Windows.Foundation.h>
#include <winrt/Windows.Media.h>
#include <winrt/Windows.Storage.Streams.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>
#include <exception>
#include <memory>

namespace platform {

namespace {

using winrt::Windows::Media::MediaPlaybackStatus;
using winrt::Windows::Media::MediaPlaybackType;
using winrt::Windows::Media::SystemMediaTransportControls;
using winrt::Windows::Media::SystemMediaTransportControlsButton;
using winrt::Windows::Media::SystemMediaTransportControlsButtonPressedEventArgs;

// Runs a call into WinRT; a failure is logged, never thrown on.
template <typename Call>
void guarded(const char* what, Call&& call) noexcept {
  try {
    call();
  } catch (const winrt::hresult_error& error) {
    qWarning("media controls: %s failed: %s (0x%08x)", what,
             QString::fromWCharArray(error.message().c_str()).toLocal8Bit().constData(),
             static_cast<unsigned>(error.code()));
  } catch (const std::exception& error) {
    qWarning("media controls: %s failed: %s", what, error.what());
  } catch (...) {
    qWarning("media controls: %s failed", what);
  }
}

winrt::hstring to_hstring(const QString& text) {
  return winrt::hstring(reinterpret_cast<const wchar_t*>(text.utf16()), uint32_t(text.size()));
}

class SmtcControls : public MediaControls {
 public:
  SmtcControls(SystemMediaTransportControls controls, MediaCommands commands)
      : controls_(std::move(controls)), commands_(std::make_shared<MediaCommands>(commands)) {
    controls_.IsEnabled(true);
    controls_.IsPlayEnabled(true);
    controls_.IsPauseEnabled(true);
    controls_.IsStopEnabled(true);
    controls_.IsNextEnabled(false);
    controls_.IsPreviousEnabled(false);
    controls_.PlaybackStatus(MediaPlaybackStatus::Stopped);
    // The system calls from a thread of its own; the commands run on the event loop.
    button_token_ = controls_.ButtonPressed(
        [commands = commands_](const SystemMediaTransportControls&,
                               const SystemMediaTransportControlsButtonPressedEventArgs& args) {
          guarded("a button press", [&] {
            const SystemMediaTransportControlsButton button = args.Button();
            QMetaObject::invokeMethod(qApp, [commands, button] {
              guarded("a button's command", [&] { run_button(*commands, button); });
            });
          });
        });
  }

  ~SmtcControls() override {
    guarded("closing", [this] {
      controls_.ButtonPressed(button_token_);
      controls_.IsEnabled(false);
    });
  }

  void update(const MediaState& state) override {
    guarded("an update", [&] { show(state); });
  }

 private:
  static void run_button(const MediaCommands& commands, SystemMediaTransportControlsButton button) {
    switch (button) {
      case SystemMediaTransportControlsButton::Play:
        commands.play();
        break;
      case SystemMediaTransportControlsButton::Pause:
      case SystemMediaTransportControlsButton::Stop:
        commands.pause();
        break;
      default:
        break;
    }
  }

  void show(const MediaState& state) {
    switch (state.status) {
      case MediaState::Status::Playing:
        controls_.PlaybackStatus(MediaPlaybackStatus::Playing);
        break;
      case MediaState::Status::Paused:
        controls_.PlaybackStatus(MediaPlaybackStatus::Paused);
        break;
      case MediaState::Status::Stopped:
        controls_.PlaybackStatus(MediaPlaybackStatus::Stopped);
        break;
    }
    auto display = controls_.DisplayUpdater();
    display.Type(MediaPlaybackType::Music);
    display.MusicProperties().Title(to_hstring(state.title));
    display.MusicProperties().Artist(to_hstring(state.artist));
    // The system loads the picture itself, from a web address only. An address that WinRT's Uri
    // rejects throws: the song is still shown, without its picture.
    display.Thumbnail(nullptr);
    if (state.art_url.startsWith(QStringLiteral("https:")) ||
        state.art_url.startsWith(QStringLiteral("http:"))) {
      guarded("the picture's address", [&] {
        display.Thumbnail(
            winrt::Windows::Storage::Streams::RandomAccessStreamReference::CreateFromUri(
                winrt::Windows::Foundation::Uri(to_hstring(state.art_url))));
      });
    }
    display.Update();
  }

  SystemMediaTransportControls controls_;
  std::shared_ptr<MediaCommands> commands_;
  winrt::event_token button_token_;
};

}  // namespace

std::unique_ptr<MediaControls> make_media_controls(QWidget& window,
                                                   const MediaIdentity& /*identity*/,
                                                   MediaCommands commands) {
  try {
    auto interop = winrt::get_activation_factory<SystemMediaTransportControls,
                                                 ISystemMediaTransportControlsInterop>();
    SystemMediaTransportControls controls{nullptr};
    winrt::check_hresult(interop->GetForWindow(reinterpret_cast<HWND>(window.winId()),
                                               winrt::guid_of<SystemMediaTransportControls>(),
                                               winrt::put_abi(controls)));
    return std::make_unique<SmtcControls>(std::move(controls), std::move(commands));
  } catch (const winrt::hresult_error& error) {
    qWarning("media controls: not available: %s",
             QString::fromWCharArray(error.message().c_str()).toLocal8Bit().constData());
    return nullptr;
  } catch (const std::exception& error) {
    qWarning("media controls: not available: %s", error.what());
    return nullptr;
  }
}

}  // namespace platform

#elif defined(_MSC_VER)

#error \
    "The Windows SDK's C++/WinRT headers (winrt/Windows.Media.h) are missing: install the Windows 10 or 11 SDK with Visual Studio; the player's media controls need them."

#else

namespace platform {

std::unique_ptr<MediaControls> make_media_controls(QWidget& /*window*/,
                                                   const MediaIdentity& /*identity*/,
                                                   MediaCommands /*commands*/) {
  return nullptr;
}

}  // namespace platform

#endif
