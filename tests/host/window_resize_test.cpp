/*
 * Checks the two calculations behind resizing a window by its edges, as tables of named rows. The
 * first finds which edges lie under a pointer position; the second turns a drag of those edges
 * into a new rectangle that respects a minimum size. Both work on plain values, so no window is
 * opened.
 */
#include "platform/windowing/window_resize.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QSize kWindow(1280, 800);

struct EdgeCase {
  std::string name;
  QPoint pos;
  Qt::Edges edges;
};

void PrintTo(const EdgeCase& row, std::ostream* out) { *out << row.name; }

class ResizeEdgesTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ResizeEdgesTest, FindsTheEdgesUnderThePointer) {
  EXPECT_EQ(platform::resize_edges_at(GetParam().pos, kWindow), GetParam().edges);
}

// Each band is 6 pixels deep: x from 0 to 5 on the left and, in a width of 1280, from 1274 to 1279
// on the right. 1280 is one past the last pixel and so outside. Near a corner both edges are held.
INSTANTIATE_TEST_SUITE_P(
    Bands, ResizeEdgesTest,
    testing::Values(
        EdgeCase{"middle", {640, 400}, {}}, EdgeCase{"left_outer_pixel", {0, 400}, Qt::LeftEdge},
        EdgeCase{"left_inner_pixel", {5, 400}, Qt::LeftEdge},
        EdgeCase{"just_inside_left_band", {6, 400}, {}},
        EdgeCase{"right_outer_pixel", {1279, 400}, Qt::RightEdge},
        EdgeCase{"right_inner_pixel", {1274, 400}, Qt::RightEdge},
        EdgeCase{"just_inside_right_band", {1273, 400}, {}}, EdgeCase{"top", {640, 0}, Qt::TopEdge},
        EdgeCase{"bottom", {640, 799}, Qt::BottomEdge},
        EdgeCase{"top_left_corner", {2, 3}, Qt::TopEdge | Qt::LeftEdge},
        EdgeCase{"bottom_right_corner", {1277, 796}, Qt::BottomEdge | Qt::RightEdge},
        EdgeCase{"outside_right", {1280, 400}, {}}, EdgeCase{"outside_above", {640, -1}, {}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

struct GeometryCase {
  std::string name;
  Qt::Edges edges;
  QPoint by;
  QRect expected;
};

void PrintTo(const GeometryCase& row, std::ostream* out) { *out << row.name; }

class ResizedGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(ResizedGeometryTest, MovesTheHeldEdgesAndKeepsTheMinimum) {
  // Position and size: the right side lies at 100 + 1000 = 1100 and the bottom at 50 + 700 = 750.
  const QRect start(100, 50, 1000, 700);
  EXPECT_EQ(platform::resized_geometry(start, GetParam().edges, GetParam().by, QSize(800, 600)),
            GetParam().expected);
}

// The edge opposite the held one stays put. Dragging the left edge by 500 would leave a width of
// 500, so it stops at 1100 - 800 = 300; the top likewise stops at 750 - 600 = 150. "right_grows"
// ignores the 30 downwards, as no horizontal edge is held.
INSTANTIATE_TEST_SUITE_P(
    Drags, ResizedGeometryTest,
    testing::Values(
        GeometryCase{"right_grows", Qt::RightEdge, {40, 30}, {100, 50, 1040, 700}},
        GeometryCase{"left_shrinks_keeping_right", Qt::LeftEdge, {150, 0}, {250, 50, 850, 700}},
        GeometryCase{"left_stops_at_minimum", Qt::LeftEdge, {500, 0}, {300, 50, 800, 700}},
        GeometryCase{"top_stops_at_minimum", Qt::TopEdge, {0, 400}, {100, 150, 1000, 600}},
        GeometryCase{"bottom_stops_at_minimum", Qt::BottomEdge, {0, -400}, {100, 50, 1000, 600}},
        GeometryCase{"top_left_grows", Qt::TopEdge | Qt::LeftEdge, {-20, -10}, {80, 40, 1020, 710}},
        GeometryCase{"bottom_right_shrinks_to_minimum",
                     Qt::BottomEdge | Qt::RightEdge,
                     {-900, -900},
                     {100, 50, 800, 600}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

}  // namespace
