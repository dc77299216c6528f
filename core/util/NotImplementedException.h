#pragma once
// Raised by a base operation that every subclass must provide.

#include <stdexcept>

class NotImplementedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
