#pragma once
// Bytes held through malloc (operator new and the C libraries alike) by every thread:
// the peak above the level at the meter's start.
#include <cstddef>

namespace codectest {

class AllocMeter {
 public:
  AllocMeter();
  size_t Peak() const;

 private:
  long long base_;
};

}  // namespace codectest
