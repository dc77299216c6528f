#pragma once
// Registers the eight token classes with the networking package in their
// fixed order; the position is the class id on the wire, so every peer must
// call this once at network start before any connection is made.

struct ProtocolTokenRegistration {
  static void RegisterAll();
};
