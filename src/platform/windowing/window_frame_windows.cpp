#include <windows.h>
// After windows.h, which they need.
#include <dwmapi.h>
#include <shellapi.h>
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

// The page's window buttons (its title bar, ui/features/title-bar/TitleBar.tsx) in
// device-independent pixels: side by side at the client area's top right, 12 from its right edge,
// each 44 wide and 36 high; from the right the close, maximise and minimise buttons.
constexpr double kCaptionButtonWidth = 44;
constexpr double kCaptionButtonHeight = 36;
constexpr double kCaptionButtonsRightInset = 12;
constexpr int kCaptionButtonCount = 3;
constexpr int kMaximizeButtonFromRight = 1;

enum class CaptionButton { None, Maximize, Other };

// Which of the page's window buttons lies under a point given in screen coordinates.
CaptionButton caption_button_at(HWND hwnd, POINT point) {
  ScreenToClient(hwnd, &point);
  RECT client{};
  GetClientRect(hwnd, &client);
  const double scale = GetDpiForWindow(hwnd) / double(USER_DEFAULT_SCREEN_DPI);
  if (point.y < client.top || point.y >= client.top + kCaptionButtonHeight * scale) {
    return CaptionButton::None;
  }
  const double from_right = client.right - kCaptionButtonsRightInset * scale - point.x;
  if (from_right <= 0) return CaptionButton::None;
  const int index = int(from_right / (kCaptionButtonWidth * scale));
  if (index >= kCaptionButtonCount) return CaptionButton::None;
  return index == kMaximizeButtonFromRight ? CaptionButton::Maximize : CaptionButton::Other;
}

LRESULT hit_test(HWND hwnd, const QWidget& widget, LPARAM lparam) {
  const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const CaptionButton button = caption_button_at(hwnd, point);
  // Windows 11 opens Snap Layouts' flyout over the button that answers as the maximise box.
  if (button == CaptionButton::Maximize && resizable(widget)) return HTMAXBUTTON;
  if (IsZoomed(hwnd) || !resizable(widget)) return HTCLIENT;
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  const POINT border = frame_thickness(hwnd);
  const bool left = point.x < rect.left + border.x;
  const bool right = point.x >= rect.right - border.x;
  const bool top = point.y < rect.top + border.y;
  const bool bottom = point.y >= rect.bottom - border.y;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  // The page's buttons reach up to the window's edge: a click there is the button's.
  if (top && button == CaptionButton::None) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTCLIENT;  // the page's own title bar moves the window through startSystemMove
}

// How far a maximised window stays off a monitor edge that holds an auto-hidden taskbar: a
// window covering the whole monitor counts as full screen, and the taskbar then no longer
// slides in when the pointer reaches that edge.
constexpr LONG kAutoHideTaskbarGap = 2;

void leave_auto_hide_taskbars_room(HWND hwnd, RECT& client) {
  APPBARDATA state{};
  state.cbSize = sizeof state;
  if ((SHAppBarMessage(ABM_GETSTATE, &state) & ABS_AUTOHIDE) == 0) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  for (const UINT edge : {ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM}) {
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    bar.uEdge = edge;
    bar.rc = monitor.rcMonitor;
    if (SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &bar) == 0) continue;  // none on this edge
    if (edge == ABE_LEFT) client.left += kAutoHideTaskbarGap;
    if (edge == ABE_TOP) client.top += kAutoHideTaskbarGap;
    if (edge == ABE_RIGHT) client.right -= kAutoHideTaskbarGap;
    if (edge == ABE_BOTTOM) client.bottom -= kAutoHideTaskbarGap;
  }
}

// All of the window is client area: no caption or border is drawn. Maximised, the window reaches
// past its monitor's work area by the frame; the client stays within it.
void fit_client(HWND hwnd, RECT& client) {
  if (!IsZoomed(hwnd)) return;
  const POINT border = frame_thickness(hwnd);
  client.left += border.x;
  client.right -= border.x;
  client.top += border.y;
  client.bottom -= border.y;
  leave_auto_hide_taskbars_room(hwnd, client);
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
        // With wParam TRUE the proposed client rectangle is the first of NCCALCSIZE_PARAMS';
        // with FALSE lParam is that rectangle itself.
        fit_client(msg->hwnd, msg->wParam == TRUE
                                  ? reinterpret_cast<NCCALCSIZE_PARAMS*>(msg->lParam)->rgrc[0]
                                  : *reinterpret_cast<RECT*>(msg->lParam));
        *result = 0;
        return true;
      case WM_NCHITTEST:
        *result = hit_test(msg->hwnd, *widget, msg->lParam);
        return true;
      // The maximise box is the page's button: the system does not press or draw one of its own,
      // and a click on it maximises or restores as the page's button does.
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        if (msg->wParam != HTMAXBUTTON) return false;
        *result = 0;
        return true;
      case WM_NCLBUTTONUP:
        if (msg->wParam != HTMAXBUTTON) return false;
        if (widget->isMaximized()) {
          widget->showNormal();
        } else {
          widget->showMaximized();
        }
        *result = 0;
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
