#include "core/Replay.h"

#include <QProgressBar>

#include <algorithm>
#include <string_view>

#include "core/MainForm.h"
#include "core/Operations.h"

namespace core {

bool ReplayRecord(TMainForm& form, gfx::Bitmap32& bitmap, const editor::TActionRec& r) {
  const Operation* op = FindOperation(std::string_view(r.Name.constData(), size_t(r.Name.size())));
  if (!op) return false;
  op->replay(form, bitmap, r);
  form.doc.NotifyChanged();
  return true;
}

void ReplayActions(TMainForm& form, gfx::Bitmap32& bitmap, int first, int last) {
  QProgressBar* bar = form.PBOne;
  // Never an empty range: Qt draws that as a busy bar that keeps moving.
  bar->setRange(0, std::max(1, last - first));
  bar->setValue(0);
  if (last < first) return;
  // Records outside the store cannot be meant; the list never counts more than 50.
  first = std::max(first, 1);
  last = std::min(last, editor::kMaxActions);
  for (int i = first; i <= last; ++i) {
    ReplayRecord(form, bitmap, editor::ActionRecords[size_t(i)]);
    bar->setValue(std::min(i - first + 1, bar->maximum()));
  }
  bar->setValue(0);
}

}  // namespace core
