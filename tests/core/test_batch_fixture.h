#pragma once
// A main window whose output page writes into a folder of the test's own, with the
// project's source files in another.
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>

#include "core/Batch.h"
#include "test_mainform_fixture.h"

namespace coretest {

class BatchTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    src = dir.filePath(QStringLiteral("src"));
    out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(src);
    QDir().mkpath(out);
    form->OutFold->setText(out);
    form->SettingsWriter = nullptr;
    form->RecentListWriter = nullptr;
  }
  void ClearOut() {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
  }
  // However a run ended: idle, both bars at 0.
  void ExpectIdle() {
    EXPECT_EQ(form->Button20->text(), core::kRunIdle);
    EXPECT_EQ(form->PBOne->value(), 0);
    EXPECT_EQ(form->PBAll->value(), 0);
    EXPECT_FALSE(form->batchRun->Running());
  }

  QTemporaryDir dir;
  QString src, out;
};

}  // namespace coretest
