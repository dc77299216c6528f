/*
 * Expands the template table into a constant array; All returns a view of it.
 */
#include "net/schema/NetTemplates.h"

std::span<const NetTemplateEntry> NetTemplates::All() {
#define NET_TEMPLATE_ENTRY(Name, Id, State) NetTemplateEntry{Id, #Name, #State},
  static constexpr NetTemplateEntry entries[] = {NET_TEMPLATES(NET_TEMPLATE_ENTRY)};
#undef NET_TEMPLATE_ENTRY
  return entries;
}
