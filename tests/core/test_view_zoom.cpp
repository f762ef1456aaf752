// Zoom arithmetic: wheel steps, typed percentages, fitting.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ZoomMath.h"

using namespace core;

// Starts each step function at 1.0 and feeds its result back in 40 times, so rounding errors build
// up as they would over a real run of wheel turns.
TEST(ViewZoomWheel, FortyTurnsEachWayEndAtTheLimits) {
  struct Checkpoint {
    int turn;
    const char* text;
  };
  const struct {
    float (*step)(float);
    float limit;
    // The turn on which the clamp first bites: 1.1^31 is about 19.19 and the next step would give
    // 21.1, so turn 32 lands on 20; downwards 1/1.1^16 is about 0.218 and the next 0.198, so turn
    // 17 lands on 0.2.
    int reachedAt;
    std::vector<Checkpoint> along;
  } cases[] = {
      {WheelZoomIn, 20.0f, 32, {{1, "110%"}, {2, "121%"}, {31, "1919%"}, {40, "2000%"}}},
      {WheelZoomOut, 0.2f, 17, {{1, "91%"}, {16, "22%"}, {17, "20%"}, {40, "20%"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    float s = 1.0f;
    int reachedAt = 0;
    size_t next = 0;
    for (int turn = 1; turn <= 40; ++turn) {
      s = c.step(s);
      // Exact comparison works because a clamped step must return the limit itself, not a value
      // near it.
      if (s == c.limit && reachedAt == 0) reachedAt = turn;
      // Checkpoints must be listed by rising turn, since next moves on only after a match; a
      // skipped one fails the count after the loop.
      if (next < c.along.size() && c.along[next].turn == turn) {
        EXPECT_EQ(PercentText(s), c.along[next].text) << "turn " << turn;
        ++next;
      }
      EXPECT_TRUE(s >= 0.2f && s <= 20.0f) << "turn " << turn;
    }
    EXPECT_EQ(next, c.along.size());
    EXPECT_EQ(reachedAt, c.reachedAt);
    EXPECT_EQ(s, c.limit);
  }
}

TEST(ViewZoomWheel, StepsAreStoredAsSinglePrecision) {
  // 1.1 × 1.1 in float steps is not 1.21 exactly; the float of the product is.
  const float two = WheelZoomIn(WheelZoomIn(1.0f));
  // Rebuilds both steps: the first result is narrowed to float before the second multiplication in
  // long double, and that product is narrowed again.
  EXPECT_EQ(two, static_cast<float>(static_cast<long double>(static_cast<float>(1.1L)) * 1.1L));
  EXPECT_NE(static_cast<double>(two), 1.21);
  // Back down from the limit: 20 / 1.1.
  EXPECT_EQ(WheelZoomOut(20.0f), static_cast<float>(20.0L / 1.1L));
}

TEST(ViewZoomPercent, RoundsHalvesToEven) {
  const struct {
    float scale;
    const char* text;
  } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {1.0f, "100%"}, {20.0f, "2000%"},
               {0.2f, "20%"},   {0.36363637f, "36%"}, {1.005f, "100%"}, {0.01f, "1%"}};
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.scale), c.text) << c.scale;
}

TEST(ViewZoomCombo, TypingCases) {
  const struct {
    const char* text;
    float current;
    // act is false when no text is left after cleaning; act without accepted means the entry was
    // refused and the current scale and its text come back.
    bool act, accepted;
    float scale;
    const char* shown;
  } cases[] = {
      {"1", 1.0f, true, true, 0.01f, "1%"},          // the emptied box gets a 1
      {"15%", 0.01f, true, true, 0.15f, "15%"},      // then a 5 typed before the sign
      {"3000%", 0.15f, true, false, 0.15f, "15%"},   // out of range: back to the current value
      {"abc", 1.0f, true, false, 1.0f, "100%"},      // letters refused
      {"12.5", 0.5f, true, false, 0.5f, "50%"},      // not a whole number
      {"0", 0.5f, true, false, 0.5f, "50%"},
      {"-5", 0.5f, true, false, 0.5f, "50%"},
      {"2000", 1.0f, true, true, 20.0f, "2000%"},
      {"2001", 1.0f, true, false, 1.0f, "100%"},
      {"99999999999999", 1.0f, true, false, 1.0f, "100%"},
      {" 2 5 %", 1.0f, true, true, 0.25f, "25%"},    // spaces and signs go first
      {"025", 1.0f, true, true, 0.25f, "25%"},
      {"1%%0", 1.0f, true, true, 0.1f, "10%"},
      {"", 0.5f, false, false, 0.5f, ""},            // empty: nothing changes
      {"% %", 0.5f, false, false, 0.5f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ScaleTextResult r = ParseScaleText(QString::fromUtf8(c.text), c.current);
    EXPECT_EQ(r.act, c.act);
    // The other columns of a row with act false are never compared.
    if (!c.act) continue;
    EXPECT_EQ(r.accepted, c.accepted);
    EXPECT_FLOAT_EQ(r.scale, c.scale);
    EXPECT_EQ(r.text, QString::fromUtf8(c.shown));
    // For "15%" the caret is at 2, so the next digit typed lands before the sign, as in the second
    // row.
    EXPECT_EQ(r.cursor, r.text.size() - 1);  // caret just before "%"
  }
}

// Rule 1 gives 100% when both sides leave more than 10 to spare: 789x589 in 800x600 leaves 11.
// Otherwise the tighter side decides, divided by 1.1 for a margin: 2000x1000 gives 800/2000/1.1,
// about 0.364.
TEST(ViewZoomFit, FitToWindowTable) {
  const struct {
    int w, h, cw, ch;
    bool changes;
    double scale;
    const char* shown;
  } cases[] = {
      {100, 100, 800, 600, true, 1.0, "100%"},
      {2000, 1000, 800, 600, true, 800.0 / 2000.0 / 1.1, "36%"},
      {1000, 2000, 800, 600, true, 600.0 / 2000.0 / 1.1, "27%"},
      {790, 100, 800, 600, true, 800.0 / 790.0 / 1.1, "92%"},   // only 10 to spare: not rule 1
      {789, 589, 800, 600, true, 1.0, "100%"},
      {400, 300, 400, 300, true, 1.0 / 1.1, "91%"},             // equal ratios take the width
      {0, 0, 800, 600, true, 1.0, "100%"},                      // an empty picture fits by rule 1
      {0, 0, 5, 5, false, 0.5, "50%"},
      {100, 100, 0, 0, false, 0.5, "50%"},
      {100, 0, 50, 50, false, 0.5, "50%"},
      {100, 100, 50, 0, false, 0.5, "50%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch);
    // A start value that no successful row yields, so a false return can be seen to leave s
    // untouched.
    float s = 0.5f;
    EXPECT_EQ(FitToWindowScale(c.w, c.h, c.cw, c.ch, s), c.changes);
    EXPECT_FLOAT_EQ(s, static_cast<float>(c.scale));
    EXPECT_TRUE(std::isfinite(s));
    EXPECT_EQ(PercentText(s), c.shown);
  }
}

// A picture with ample room is still scaled: 100x50 in 300x257 gives 300/100/1.1, about 2.73, not
// 1. For the same reason an empty picture changes nothing here.
TEST(ViewZoomFit, StripFitHasNoOneCase) {
  const struct {
    int w, h, cw, ch;
    bool changes;
    double scale;
  } cases[] = {
      {100, 50, 300, 257, true, 300.0 / 100.0 / 1.1},   // small picture enlarged
      {50, 100, 300, 257, true, 257.0 / 100.0 / 1.1},
      {6000, 4000, 300, 257, true, 300.0 / 6000.0 / 1.1},
      {0, 0, 300, 257, false, 0.5},
      {100, 100, 0, 257, false, 0.5},
  };
  for (const auto& c : cases) {
    float s = 0.5f;
    EXPECT_EQ(FitStripScale(c.w, c.h, c.cw, c.ch, s), c.changes) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s, static_cast<float>(c.scale)) << c.w << "x" << c.h;
  }
}
