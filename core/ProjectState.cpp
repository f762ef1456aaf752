#include "core/ProjectState.h"

namespace core {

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
