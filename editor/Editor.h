#pragma once
// What an operation's dialog sees of the program: the picture and its undo steps, the
// action list it records into, the view, the status bar and the program folder. The main
// window implements it; none of its widgets shows through.
#include <QString>

#include <any>
#include <string_view>

namespace editor {

class Document;
class Undo;

class Editor {
 public:
  virtual Document& Doc() = 0;
  virtual Undo& UndoSteps() = 0;
  // Records the operation named key (its exact record key) as the next action, with its
  // caption; settings holds the operation's settings struct, or nothing for an operation
  // without settings. False when the list is full: the status bar says so and nothing is
  // recorded. An unknown key or settings of another type throw std::logic_error.
  virtual bool RecordAction(std::string_view key, const std::any& settings = {}) = 0;
  // The whole picture in the view ("Уместить в окне").
  virtual void FitView() = 0;
  // Repaints the view, for a change the document has not reported.
  virtual void RefreshView() = 0;
  virtual void SetStatus(int panel, const QString& text) = 0;
  // The folder of the program file, with a trailing "/"; empty when not known.
  virtual QString ProgramFolder() const = 0;

 protected:
  ~Editor() = default;
};

}  // namespace editor
