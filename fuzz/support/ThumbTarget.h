#pragma once
// The body of a target for a reader of the thumbnail cells (PCX, TGA): the last byte 0
// reads the file whole into a bitmap of its depth, any other value reduces its rows as
// they arrive into the box it gives. A refusal is an error text or a ReadError.
#include <string>

#include "support/FuzzSupport.h"
#include "thumbs/ThumbnailRows.h"

namespace fuzz {

template <class Reader>
void RunThumbReader(Bytes data) {
  const Tail in = SplitTail(data);
  const std::string& path = MemoryFile::Get().Write(in.body);
  Reader reader;
  try {
    if (in.choice == 0) {
      gfx::Dib dib;
      thumbs::DibSink sink(dib);
      reader.Read(path, sink);
    } else {
      const Box box = BoxOf(in.choice);
      thumbs::ReducingSink sink([&](int w, int h, int& tw, int& th) {
        tw = std::min(w, box.width);
        th = std::min(h, box.height);
      });
      reader.Read(path, sink);
      const gfx::Dib24 small = sink.Finish();
      if (reader.ErrorText().empty() && sink.SourceWidth() > 0 && sink.SourceHeight() > 0) {
        FUZZ_CHECK(small.Width() == std::min(sink.SourceWidth(), box.width));
        FUZZ_CHECK(small.Height() == std::min(sink.SourceHeight(), box.height));
      }
    }
  } catch (const thumbs::ReadError&) {
  }
}

}  // namespace fuzz
