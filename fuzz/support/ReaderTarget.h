#pragma once
// The body of a target for one of the loader's readers on its own: the last byte gives the
// box (0: the whole picture), bit 0 of the byte before it reads through a file instead of
// from memory. A picture read must be well formed; a refusal must be a CodecError.
#include <string>

#include "codecs/CodecsInternal.h"
#include "support/FuzzSupport.h"

namespace fuzz {

using DetailReader = void (*)(codecs::detail::Input&, const std::string&, codecs::detail::PictureSink&);

void RunReader(Bytes data, DetailReader reader);

}  // namespace fuzz
