#pragma once
// Property-name constants of the network types: per type a struct in
// namespace NetAssets holding each property's name (an array's elements as
// "Name[]"), the names under which change callbacks are registered. A type's
// struct sits in the type's own header, built from its property table.

#include <string>
#include <string_view>

namespace NetAssets {

// "{a}.{b}" and "{a}.{b}.{c}".
std::string Combine(std::string_view a, std::string_view b);
std::string Combine(std::string_view a, std::string_view b, std::string_view c);

}  // namespace NetAssets

#define NET_ASSET_NAME(Kind, Name, Index) static constexpr const char* Name = #Name;
// struct NetAssets::<Type> with one constant per property of the table.
#define NET_ASSETS(Type, TABLE)                         \
  namespace NetAssets {                                 \
  struct Type {                                         \
    static constexpr std::string_view TypeName = #Type; \
    TABLE(NET_ASSET_NAME)                               \
  };                                                    \
  }
