#include "core/ProjectState.h"

#include "core/MainForm.h"

namespace core {

ProjectState::ProjectState(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ProjectState")); }

ProjectState& ProjectState::Of(TMainForm* form) {
  if (auto* s = form->findChild<ProjectState*>(QStringLiteral("ProjectState"), Qt::FindDirectChildrenOnly)) return *s;
  return *new ProjectState(form);
}

QString ProjectFileName(const QString& chosen) {
  if (chosen.endsWith(QStringLiteral(".qzp"), Qt::CaseInsensitive)) return chosen;
  return chosen + QStringLiteral(".qzp");
}

QString ProjectState::SaveTarget() const {
  if (!openName.isEmpty()) return openName;
  if (!saveName.isEmpty()) return ProjectFileName(saveName);
  return QString();
}

}  // namespace core
