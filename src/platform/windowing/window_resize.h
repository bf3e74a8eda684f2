// Resizing a frameless window by its edges and corners with the mouse.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// How wide the band along each edge is that grabs the edge, in logical pixels.
inline constexpr int kResizeBand = 6;

// The edges whose band holds `pos` (window coordinates); none outside the bands.
Qt::Edges resize_edges_at(QPoint pos, QSize size, int band = kResizeBand);

// The geometry after the pointer has travelled `by` while holding `edges` of `start`: the
// opposite edges stay put and the size never goes below `minimum`.
QRect resized_geometry(const QRect& start, Qt::Edges edges, QPoint by, QSize minimum);

// Gives `window` resize cursors on its edge bands and resizes it from there: the window system
// does the resize; where it refuses, the window follows the pointer itself. Not while the window
// is maximised or full screen.
void enable_edge_resizing(QWidget& window);

}  // namespace platform
