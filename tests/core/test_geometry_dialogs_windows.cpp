// The never-shown geometry windows and the idle hook the perspective window installs.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "dialogs/GeometryWindowsDialogs.h"

namespace {

TEST(GeometryWindows, CaptionsAndHiddenPreview) {
  THolst holst;
  TPovor povor;
  TProGeomo geomo;
  EXPECT_EQ(holst.windowTitle(), QStringLiteral("Canvas Size"));
  EXPECT_EQ(povor.windowTitle(), QStringLiteral("Rotate"));
  EXPECT_EQ(geomo.windowTitle(), QStringLiteral("Geometry"));
  EXPECT_FALSE(geomo.isVisible());
  ASSERT_EQ(geomo.Dst->bitmap.size(), QSize(528, 313));
  // 16-pixel checkerboard.
  const QImage& b = geomo.Dst->bitmap;
  EXPECT_EQ(b.pixel(0, 0), b.pixel(15, 15));
  EXPECT_NE(b.pixel(15, 0), b.pixel(16, 0));
  EXPECT_NE(b.pixel(0, 15), b.pixel(0, 16));
  EXPECT_EQ(b.pixel(16, 0), b.pixel(0, 16));
}

TEST(GeometryWindows, IdleHookRunsWhenTheLoopWaitsAndDoesNotSpin) {
  TProGeomo geomo;
  EXPECT_EQ(geomo.IdlePasses(), 0);  // creation itself runs no pass
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
  const int passes = geomo.IdlePasses();
  // The loop waited at least once; a hook that woke the loop again would run thousands of times.
  EXPECT_GE(passes, 1);
  EXPECT_LT(passes, 50);
  EXPECT_NEAR(geomo.StippleCounter(), -0.05 * passes, 1e-4);

  // Every wake-up that ends in a wait is one more pass. Each timer is started only after
  // the previous one fired, so a busy machine cannot fold two wake-ups into one.
  const int before = geomo.IdlePasses();
  QEventLoop again;
  int fired = 0;
  std::function<void()> next = [&] {
    if (++fired == 5) again.quit();
    else QTimer::singleShot(10, &again, next);
  };
  QTimer::singleShot(10, &again, next);
  again.exec();
  ASSERT_EQ(fired, 5);
  EXPECT_GE(geomo.IdlePasses() - before, 5);
  EXPECT_LT(geomo.IdlePasses() - before, 50);
}

}  // namespace
