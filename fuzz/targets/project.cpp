// A project as it is opened: the ".qzp" file list and its three side files in "PScripts"
// (".qzs.lst", ".qzs", ".pos"), one input holding the four files between separators. The
// read is all or nothing: a damaged side file is a runtime_error, never a partial project.
#include "core/ProjectFiles.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 24576;  // room for three text files and eight records

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const std::vector<fuzz::Bytes> parts = fuzz::SplitParts(fuzz::AsBytes(data, size), 4);
  fuzz::ScratchFolder& folder = fuzz::ScratchFolder::Get();
  const QString program = QString::fromStdString(folder.Path());
  const QString project = QString::fromStdString(folder.Write("Projects/Test.qzp", parts[0]));
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(program, project);
  folder.Write(side.captions.toStdString(), parts[1]);
  folder.Write(side.records.toStdString(), parts[2]);
  folder.Write(side.output.toStdString(), parts[3]);
  try {
    const core::ProjectData p = core::ReadProject(program, project, core::OutputSettings{});
    FUZZ_CHECK(p.actions.captions.size() <= editor::kMaxActions);
    FUZZ_CHECK(p.actions.records.size() == size_t(p.actions.captions.size()));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
