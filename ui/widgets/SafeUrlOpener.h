#pragma once
// The one way the game opens a web address in the system browser. Only an
// absolute "https:" address with a host is opened; anything else (another
// scheme such as "file:" or "javascript:", a relative address, an empty one,
// one with spaces or control characters) is refused with a warning. Backend
// data (news bodies, stream pages) reaches the browser only through here.

#include <string_view>

class SafeUrlOpener {
 public:
  // Whether the address would be opened.
  static bool IsAllowed(std::string_view url);
  // Opens it when allowed; false (and a warning, unless it is empty) otherwise.
  static bool Open(std::string_view url);
};
