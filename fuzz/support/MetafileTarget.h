#pragma once
// The body of the EMF and WMF targets: the picture loader on a file of that name, as the
// program opens one, with the metafile player installed. The last byte 0 draws the picture
// whole, any other value at the fit of the box it gives. A refusal must be a CodecError;
// a picture drawn is opaque.
#include <string>

#include "support/FuzzSupport.h"

namespace fuzz {

// The application and the player, made before the first unit (their start is no unit's time).
void PrepareMetafiles();
void RunMetafile(Bytes data, const std::string& name);

}  // namespace fuzz
