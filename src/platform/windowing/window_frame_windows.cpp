#include <windows.h>
// After windows.h, which they need.
#include <dwmapi.h>
#include <windowsx.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/windowing/window_frame.h"

namespace platform {

namespace {

// The styles of a framed window; WS_CAPTION and WS_THICKFRAME are what DWM draws a shadow for and
// what Snap and Win+Arrow act on, the boxes and the system menu what the taskbar button uses.
constexpr LONG_PTR kFrameStyles =
    WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Not in every SDK's headers (Windows 11 and later only); older systems ignore the attribute.
constexpr DWORD kWindowCornerPreference = 33;  // DWMWA_WINDOW_CORNER_PREFERENCE
constexpr DWORD kRoundCorners = 2;             // DWMWCP_ROUND

// The width of the sizing frame that Windows keeps around a window, at the window's DPI.
POINT frame_thickness(HWND hwnd) {
  const UINT dpi = GetDpiForWindow(hwnd);
  const int padding = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  return {GetSystemMetricsForDpi(SM_CXFRAME, dpi) + padding,
          GetSystemMetricsForDpi(SM_CYFRAME, dpi) + padding};
}

bool resizable(const QWidget& widget) { return widget.minimumSize() != widget.maximumSize(); }

LRESULT hit_test(HWND hwnd, const QWidget& widget, LPARAM point) {
  if (IsZoomed(hwnd) || !resizable(widget)) return HTCLIENT;
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  const POINT border = frame_thickness(hwnd);
  const int x = GET_X_LPARAM(point);
  const int y = GET_Y_LPARAM(point);
  const bool left = x < rect.left + border.x;
  const bool right = x >= rect.right - border.x;
  const bool top = y < rect.top + border.y;
  const bool bottom = y >= rect.bottom - border.y;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTCLIENT;  // the page's own title bar moves the window through startSystemMove
}

// Qt's sizes in device-independent pixels, the system's in physical ones.
void size_limits(const QWidget& widget, MINMAXINFO& info) {
  const qreal ratio = widget.windowHandle() != nullptr ? widget.windowHandle()->devicePixelRatio()
                                                       : widget.devicePixelRatioF();
  const QSize minimum = widget.minimumSize() * ratio;
  if (minimum.width() > 0) info.ptMinTrackSize.x = minimum.width();
  if (minimum.height() > 0) info.ptMinTrackSize.y = minimum.height();
  if (widget.maximumWidth() < QWIDGETSIZE_MAX) {
    info.ptMaxTrackSize.x = LONG(widget.maximumWidth() * ratio);
  }
  if (widget.maximumHeight() < QWIDGETSIZE_MAX) {
    info.ptMaxTrackSize.y = LONG(widget.maximumHeight() * ratio);
  }
}

class FrameFilter : public QAbstractNativeEventFilter {
 public:
  static FrameFilter& instance() {
    static auto* filter = [] {
      auto* created = new FrameFilter;
      QCoreApplication::instance()->installNativeEventFilter(created);
      return created;
    }();
    return *filter;
  }

  void add(HWND hwnd, QWidget& widget) { windows_.insert(hwnd, &widget); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    const auto found = windows_.constFind(msg->hwnd);
    if (found == windows_.constEnd()) return false;
    const QPointer<QWidget>& widget = found.value();
    if (widget.isNull()) {
      windows_.remove(msg->hwnd);
      return false;
    }
    switch (msg->message) {
      case WM_NCCALCSIZE:
        // All of the window is client area: no caption or border is drawn. Maximised, the
        // window reaches past its monitor's work area by the frame; the client stays within it.
        if (msg->wParam == TRUE) {
          if (IsZoomed(msg->hwnd)) {
            RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(msg->lParam)->rgrc[0];
            const POINT border = frame_thickness(msg->hwnd);
            client.left += border.x;
            client.right -= border.x;
            client.top += border.y;
            client.bottom -= border.y;
          }
          *result = 0;
          return true;
        }
        return false;
      case WM_NCHITTEST:
        *result = hit_test(msg->hwnd, *widget, msg->lParam);
        return true;
      case WM_GETMINMAXINFO:
        // The system's own maximised place for a framed window is the work area of the window's
        // monitor; only the size limits are ours (Qt would put a frameless window's maximised
        // place on the primary monitor's work area).
        size_limits(*widget, *reinterpret_cast<MINMAXINFO*>(msg->lParam));
        *result = 0;
        return true;
      default:
        return false;
    }
  }

 private:
  QHash<HWND, QPointer<QWidget>> windows_;
};

}  // namespace

void keep_system_frame(QWidget& window) {
  const auto hwnd = reinterpret_cast<HWND>(window.winId());
  FrameFilter::instance().add(hwnd, window);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  if ((style & kFrameStyles) != kFrameStyles) {
    SetWindowLongPtrW(hwnd, GWL_STYLE, style | kFrameStyles);
  }
  // A frame extended one pixel into the client area makes DWM draw the shadow; the page covers
  // the pixel.
  const MARGINS shadow{0, 0, 1, 0};
  DwmExtendFrameIntoClientArea(hwnd, &shadow);
  DwmSetWindowAttribute(hwnd, kWindowCornerPreference, &kRoundCorners, sizeof kRoundCorners);
  // Makes the system ask for the client area again, now through the filter.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
